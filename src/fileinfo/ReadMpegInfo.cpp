#include "fileinfo/ReadMpegInfo.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/Id3v1Tag.h"
#include "fileinfo/Id3v2Tag.h"
#include "fileinfo/MpegFormat.h"
#include "fileinfo/MpegFrameSearch.h"
#include "fileinfo/TitleTemplate.h"
#include "fileinfo/VbrHeader.h"

#include <QFile>
#include <algorithm>

namespace {

// The tag as shown, and its fields: ID3v2 when the file starts with a tag of a version read here,
// else ID3v1, else nothing.
void ReadTag(ByteSource& source, FileInfoDisplay& info) {
    if (source.Size() <= 127) return;
    TitleTemplate title;
    const auto header = ReadId3v2Header(source, 0);
    if (!(header && ReadId3v2Tag(source, *header, title, &info.Cover))) {
        title = TitleTemplate();
        info.Cover.clear();
        if (!ReadId3v1Tag(source, title)) return;
    }
    info.Text = title.Result();
    info.Tags = title.Tags();
}

MpegFormat ReadFormat(ByteSource& source) {
    if (source.Size() <= 255) return UnknownMpegFormat();
    // The search starts behind the ID3v2 tag, whose pictures may hold anything.
    const auto frame = FindMpegFrame(source, Id3v2TagsEnd(source));
    if (!frame) return UnknownMpegFormat();
    const VbrHeader vbr = ReadVbrHeader(source, *frame);
    if (!vbr.found) return DescribeMpegFormat(frame->header, false, frame->header.BitRate());
    if (vbr.frameCount == 0) return UnknownMpegFormat();
    // The stream runs from its first frame to the end of the file or the ID3v1 tag.
    const qint64 audioBytes =
        std::max<qint64>(source.Size() - frame->offset - (HasId3v1Tag(source) ? 128 : 0), 0);
    return DescribeMpegFormat(frame->header, true, AverageBitRate(audioBytes, vbr.frameCount, frame->header));
}

} // namespace

FileInfoDisplay ReadMpegInfo(QIODevice& device, FileInfoSwitches switches) {
    FileInfoDisplay info = NothingKnown();
    ByteSource source(device);
    if (switches.GetFileInfos) ReadTag(source, info);
    if (switches.GetMP3Format) {
        const MpegFormat format = ReadFormat(source);
        info.Picture = format.picture;
        info.Tooltip = format.line;
    }
    return info;
}

FileInfoDisplay ReadMpegInfo(const QString& path, FileInfoSwitches switches) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        FileInfoDisplay info = NothingKnown();
        if (switches.GetMP3Format) {
            const MpegFormat format = UnknownMpegFormat();
            info.Picture = format.picture;
            info.Tooltip = format.line;
        }
        return info;
    }
    return ReadMpegInfo(file, switches);
}
