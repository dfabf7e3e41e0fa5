// What an MP3 (or MP2) file shows in the information area: its tag as the filled title template
// (when GetFileInfos is on) and its stream format as a picture with a format line (when
// GetMP3Format is on). Whatever is switched off stays as NothingKnown() has it.
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QIODevice>
#include <QString>

// The file at `path`. A file that cannot be opened has no tag and an unknown format.
FileInfoDisplay ReadMpegInfo(const QString& path, FileInfoSwitches switches);
// The same for an open, seekable device.
FileInfoDisplay ReadMpegInfo(QIODevice& device, FileInfoSwitches switches);
