#include "fileinfo/ReadSongInfo.h"

#include "fileinfo/ReadApeTag.h"
#include "fileinfo/ReadFlacComments.h"
#include "fileinfo/ReadModuleName.h"
#include "fileinfo/ReadMp4Tags.h"
#include "fileinfo/ReadMpegInfo.h"
#include "fileinfo/ReadOggComments.h"

bool HasTagsToRead(const QString& songPath) {
    for (const char* suffix : {".ogg", ".opus", ".flac", ".m4a", ".mp4", ".wv"})
        if (songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

FileInfoDisplay ReadSongInfo(int songKind, const QString& songPath, FileInfoSwitches switches) {
    FileInfoDisplay info = NothingKnown();
    const auto endsWith = [&songPath](const char* suffix) {
        return songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (songKind == StreamKind && endsWith(".mp3")) {
        info = ReadMpegInfo(songPath, switches);
    } else if (songKind == StreamKind && HasTagsToRead(songPath)) {
        if (!switches.GetFileInfos) return info;
        if (endsWith(".flac"))
            info.Text = ReadFlacComments(songPath, &info.Tags, &info.Cover);
        else if (endsWith(".wv"))
            info.Text = ReadApeTag(songPath, &info.Tags, &info.Cover);
        else if (endsWith(".m4a") || endsWith(".mp4"))
            info.Text = ReadMp4Tags(songPath, &info.Tags, &info.Cover);
        else
            info.Text = ReadOggComments(songPath, &info.Tags, &info.Cover);
    } else if (songKind == ModuleKind && !endsWith(".mid") && !endsWith(".midi")) {
        if (switches.GetFileInfos) info.Text = ReadModuleName(songPath);
    }
    return info;
}
