#include "fileinfo/Id3v2Tag.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/DecodeTagText.h"
#include "fileinfo/FileInfoDisplay.h"
#include "fileinfo/TitleTemplate.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 HeaderSize = 10;
// Text frames are read up to this size; longer ones are cut (nobody reads a longer title).
constexpr qint64 MaxTextFrameSize = 64 * 1024;

// Header flags.
constexpr int UnsynchronisedTag = 0x80;
constexpr int ExtendedHeader = 0x40; // in version 2.2: compressed tag
constexpr int FooterPresent = 0x10;

quint32 BigEndian(const unsigned char* b, int count) {
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | b[i];
    return value;
}

quint32 Synchsafe(const unsigned char* b) {
    return quint32(b[0]) << 21 | quint32(b[1]) << 14 | quint32(b[2]) << 7 | b[3];
}

// Sizes in version 2.4 frame headers are synchsafe. Some writers put plain big-endian numbers
// there; a byte with its top bit set can only come from one of those.
quint32 FrameSize24(const unsigned char* b) {
    return (b[0] | b[1] | b[2] | b[3]) & 0x80 ? BigEndian(b, 4) : Synchsafe(b);
}

bool ValidFrameId(const unsigned char* id, int length) {
    for (int i = 0; i < length; ++i) {
        const unsigned char c = id[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::optional<TagField> FieldOfFrame(const unsigned char* rawId, int length) {
    char id[4];
    for (int i = 0; i < length; ++i)
        id[i] = static_cast<char>(rawId[i] >= 'a' && rawId[i] <= 'z' ? rawId[i] - 'a' + 'A' : rawId[i]);
    const QByteArrayView name(id, length);
    if (name == "TPE1" || name == "TP1") return TagField::Artist;
    if (name == "TIT2" || name == "TT2") return TagField::Title;
    if (name == "TALB" || name == "TAL") return TagField::Album;
    if (name == "TRCK" || name == "TRK") return TagField::Track;
    // TDRC, the recording time, replaces TYER in version 2.4.
    if (name == "TYER" || name == "TYE" || name == "TDRC") return TagField::Year;
    return std::nullopt;
}

bool IsPictureFrame(const unsigned char* rawId, int length) {
    return QByteArrayView(reinterpret_cast<const char*>(rawId), length) == (length == 3 ? "PIC" : "APIC");
}

// The picture of an APIC frame's content: encoding, MIME type (a three-letter format in version
// 2.2's PIC), picture type, description, then the image. Sets `front` for a front cover (type 3).
QByteArray PictureOfFrame(const QByteArray& content, bool version22, bool& front) {
    if (content.size() < 2) return {};
    const int encoding = static_cast<unsigned char>(content[0]);
    qsizetype at = 1;
    if (version22) {
        at += 3;
    } else {
        const qsizetype end = content.indexOf('\0', at);
        if (end < 0) return {};
        at = end + 1;
    }
    if (at >= content.size()) return {};
    front = content[at++] == 3;
    // The description ends with a zero of its encoding: two bytes, aligned, in UTF-16.
    if (encoding == 1 || encoding == 2) {
        for (;; at += 2) {
            if (at + 1 >= content.size()) return {};
            if (content[at] == 0 && content[at + 1] == 0) break;
        }
        at += 2;
    } else {
        const qsizetype end = content.indexOf('\0', at);
        if (end < 0) return {};
        at = end + 1;
    }
    return content.mid(at);
}

QByteArray RemoveUnsynchronisation(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0) ++i;
    }
    return out;
}

// The content of a text frame (encoding byte and text) from its stored bytes, undoing what the
// frame's format flags did; nothing for compressed or encrypted frames.
std::optional<QByteArray> FrameContent(QByteArray stored, int version, unsigned char formatFlags,
                                       bool tagUnsynchronised) {
    qsizetype skip = 0;
    if (version == 3) {
        if (formatFlags & 0xC0) // compressed, encrypted
            return std::nullopt;
        if (formatFlags & 0x20) // grouping identity
            skip = 1;
    } else if (version == 4) {
        if (formatFlags & 0x0C) // compressed, encrypted
            return std::nullopt;
        if (formatFlags & 0x40) // grouping identity
            skip += 1;
        if (formatFlags & 0x01) // data length indicator
            skip += 4;
        if (skip > stored.size()) return std::nullopt;
        stored.remove(0, skip);
        skip = 0;
        if ((formatFlags & 0x02) || tagUnsynchronised) stored = RemoveUnsynchronisation(stored);
    }
    if (skip > stored.size()) return std::nullopt;
    return stored.mid(skip);
}

// Passes over the extended header at the start of the tag body; false when it does not fit.
bool SkipExtendedHeader(ByteStream& stream, int version) {
    unsigned char size[4];
    if (!stream.Read(reinterpret_cast<char*>(size), 4)) return false;
    if (version == 3) return stream.Skip(BigEndian(size, 4)); // the size leaves out its own four bytes
    const quint32 total = Synchsafe(size);
    return total >= 4 && stream.Skip(total - 4);
}

} // namespace

std::optional<Id3v2Header> ReadId3v2Header(ByteSource& source, qint64 offset) {
    unsigned char b[HeaderSize];
    if (!source.ReadExact(offset, reinterpret_cast<char*>(b), HeaderSize)) return std::nullopt;
    if ((b[0] & 0xDF) != 'I' || (b[1] & 0xDF) != 'D' || b[2] != '3' || b[3] == 0xFF || b[4] == 0xFF ||
        ((b[6] | b[7] | b[8] | b[9]) & 0x80))
        return std::nullopt;
    Id3v2Header header;
    header.version = b[3];
    header.flags = b[5];
    header.bodySize = Synchsafe(b + 6);
    header.totalSize =
        HeaderSize + header.bodySize + (header.version >= 4 && (header.flags & FooterPresent) ? 10 : 0);
    return header;
}

qint64 Id3v2TagsEnd(ByteSource& source) {
    qint64 end = 0;
    // Some files carry more than one tag in a row.
    while (auto header = ReadId3v2Header(source, end)) {
        if (header->totalSize > source.Size() - end)
            return end + HeaderSize; // a size beyond the file says nothing: go on behind the header
        end += header->totalSize;
    }
    return end;
}

bool ReadId3v2Tag(ByteSource& source, const Id3v2Header& header, TitleTemplate& title, QByteArray* cover) {
    const int version = header.version;
    if (version < 2 || version > 4 || (version == 2 && (header.flags & ExtendedHeader))) return false;
    const bool tagUnsynchronised = header.flags & UnsynchronisedTag;
    // Up to version 2.3 unsynchronisation covers the whole tag, sizes included; in 2.4 it is undone
    // frame by frame.
    ByteStream stream(source, HeaderSize, HeaderSize + header.bodySize, tagUnsynchronised && version < 4);
    if (version >= 3 && (header.flags & ExtendedHeader) && !SkipExtendedHeader(stream, version)) return true;

    const int idLength = version == 2 ? 3 : 4;
    const int frameHeaderSize = version == 2 ? 6 : 10;
    unsigned char frameHeader[10] = {};
    bool coverIsFront = false;
    while (stream.Read(reinterpret_cast<char*>(frameHeader), frameHeaderSize) &&
           ValidFrameId(frameHeader, idLength)) {
        const qint64 size = version == 2   ? BigEndian(frameHeader + 3, 3)
                            : version == 3 ? BigEndian(frameHeader + 4, 4)
                                           : FrameSize24(frameHeader + 4);
        const auto field = FieldOfFrame(frameHeader, idLength);
        if (cover && IsPictureFrame(frameHeader, idLength) && size <= MaxCoverSize) {
            QByteArray stored(size, Qt::Uninitialized);
            if (!stream.Read(stored.data(), size)) break;
            const auto content = FrameContent(std::move(stored), version, frameHeader[9], tagUnsynchronised);
            bool front = false;
            if (content)
                KeepCover(*cover, coverIsFront, PictureOfFrame(*content, version == 2, front), front);
            continue;
        }
        if (!field) {
            if (!stream.Skip(size)) break;
            continue;
        }
        const qint64 kept = std::min(size, MaxTextFrameSize);
        QByteArray stored(kept, Qt::Uninitialized);
        if (!stream.Read(stored.data(), kept) || !stream.Skip(size - kept))
            break; // the frame runs past the end of the tag
        const auto content = FrameContent(std::move(stored), version, frameHeader[9], tagUnsynchronised);
        if (!content || content->isEmpty()) continue;
        const int encoding = static_cast<unsigned char>(content->at(0));
        title.Fill(*field, DecodeTagText(QByteArrayView(*content).sliced(1), encoding));
    }
    return true;
}
