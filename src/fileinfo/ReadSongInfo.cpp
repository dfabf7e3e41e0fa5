/*
 * Chooses a reader by song kind and file name suffix and gathers its result into one
 * FileInfoDisplay that starts as NothingKnown(). Tagged streams pass through HasTagsToRead first
 * and then ReadStreamTags, which share one opened source.
 */
#include "fileinfo/ReadSongInfo.h"

#include "base/RegularFile.h"
#include "fileinfo/ByteSource.h"
#include "fileinfo/ReadApeTag.h"
#include "fileinfo/ReadFlacComments.h"
#include "fileinfo/ReadModuleName.h"
#include "fileinfo/ReadMp4Tags.h"
#include "fileinfo/ReadMpegInfo.h"
#include "fileinfo/ReadOggComments.h"

bool HasTagsToRead(const QString& songPath) {
    // Keep these suffixes in step with ReadStreamTags: one missing here is never read by
    // ReadSongInfo, and one missing there yields empty text.
    for (const char* suffix : {".ogg", ".opus", ".flac", ".m4a", ".mp4", ".wv"})
        if (songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

QString ReadStreamTags(ByteSource& source, const QString& songPath, SongTags* tags, QByteArray* cover) {
    const auto endsWith = [&songPath](const char* suffix) {
        return songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".flac")) return ReadFlacComments(source, tags, cover);
    if (endsWith(".wv")) return ReadApeTag(source, tags, cover);
    if (endsWith(".m4a") || endsWith(".mp4")) return ReadMp4Tags(source, tags, cover);
    if (endsWith(".ogg") || endsWith(".opus")) return ReadOggComments(source, tags, cover);
    return {};
}

// ReadSongInfo asks this before ReadModuleName, which treats an unrecognised file as a MOD and
// would show the first bytes of a MIDI file as its name.
bool IsMidiName(const QString& songPath) {
    return songPath.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive) ||
           songPath.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive);
}

FileInfoDisplay ReadSongInfo(int songKind, const QString& songPath, FileInfoSwitches switches) {
    FileInfoDisplay info = NothingKnown();
    const auto endsWith = [&songPath](const char* suffix) {
        return songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (songKind == StreamKind && endsWith(".mp3")) {
        info = ReadMpegInfo(songPath, switches);
    } else if (songKind == StreamKind && HasTagsToRead(songPath)) {
        // ReadMpegInfo weighs both switches itself; here there are only tags to read, so the file
        // stays unopened when they are off.
        if (!switches.GetFileInfos) return info;
        QFile file;
        if (!OpenRegularFile(file, songPath, QIODevice::Unbuffered)) return info;
        ByteSource source(file);
        info.Text = ReadStreamTags(source, songPath, &info.Tags, &info.Cover);
    } else if (songKind == ModuleKind && !IsMidiName(songPath)) {
        if (switches.GetFileInfos) info.Text = ReadModuleName(songPath);
    }
    return info;
}
