// The information area for the current song, read from its file: what the player shows after a
// song opened and after ReadLate re-reads it. MP3 files (".mp3" in any case) get their tag and
// format as the switches ask; Ogg (Vorbis and Opus) and FLAC files their comments, MP4 files
// (".m4a", ".mp4") and WavPack files (APEv2) their tags, and modules other than MIDI their song name, while
// GetFileInfos is on. Other songs, and no song, leave the area as NothingKnown().
#pragma once

#include "fileinfo/FileInfoDisplay.h"
#include "playback/PlayState.h"

#include <QString>

class ByteSource;

// Whether a stream of this name has comments or tags read while GetFileInfos is on (not MP3).
bool HasTagsToRead(const QString& songPath);

// The comments or tags of such a stream (Ogg and FLAC comments, MP4 items, APEv2), chosen by
// its name: the text shown, `tags` and `cover` filled where given. Empty for other names.
QString ReadStreamTags(ByteSource& source, const QString& songPath, SongTags* tags,
                       QByteArray* cover = nullptr);
// MIDI files carry no song name.
bool IsMidiName(const QString& songPath);

// `songKind` counts as the play state does (SongKindCode).
FileInfoDisplay ReadSongInfo(int songKind, const QString& songPath, FileInfoSwitches switches);
