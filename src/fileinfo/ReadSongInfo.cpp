#include "fileinfo/ReadSongInfo.h"

#include "fileinfo/ReadModuleName.h"
#include "fileinfo/ReadMpegInfo.h"
#include "fileinfo/ReadOggComments.h"

FileInfoDisplay ReadSongInfo(int songKind, const QString& songPath, FileInfoSwitches switches) {
    FileInfoDisplay info = NothingKnown();
    const auto endsWith = [&songPath](const char* suffix) {
        return songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (songKind == StreamKind && endsWith(".mp3")) {
        info = ReadMpegInfo(songPath, switches);
    } else if (songKind == StreamKind && endsWith(".ogg")) {
        if (switches.GetFileInfos) info.Text = ReadOggComments(songPath, &info.Tags);
    } else if (songKind == ModuleKind && !endsWith(".mid") && !endsWith(".midi")) {
        if (switches.GetFileInfos) info.Text = ReadModuleName(songPath);
    }
    return info;
}
