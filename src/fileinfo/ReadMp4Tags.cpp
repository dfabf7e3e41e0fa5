#include "fileinfo/ReadMp4Tags.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/TitleTemplate.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

// A text value is read up to this size; longer ones are not tags anyone reads as a title.
constexpr qint64 MaxValueSize = 64 * 1024;

// A box: its four-letter type and where its body lies in the file.
struct Box {
    QByteArray type;
    qint64 body = 0;
    qint64 end = 0;
};

// The box at `at`, which must end by `limit`: a 32-bit size and its type, a 64-bit size after
// them where the first says 1, and a size of 0 for a box that runs to `limit`.
std::optional<Box> BoxAt(ByteSource& source, qint64 at, qint64 limit) {
    char header[16];
    if (at + 8 > limit || !source.ReadExact(at, header, 8)) return std::nullopt;
    qint64 size = qFromBigEndian<quint32>(header);
    qint64 headerSize = 8;
    if (size == 1) {
        if (at + 16 > limit || !source.ReadExact(at + 8, header + 8, 8)) return std::nullopt;
        const quint64 large = qFromBigEndian<quint64>(header + 8);
        if (large > quint64(limit - at)) return std::nullopt;
        size = qint64(large);
        headerSize = 16;
    } else if (size == 0) {
        size = limit - at;
    }
    if (size < headerSize || size > limit - at) return std::nullopt;
    return Box{QByteArray(header + 4, 4), at + headerSize, at + size};
}

// The first box of `type` among those from `from` to `limit`.
std::optional<Box> FindBox(ByteSource& source, qint64 from, qint64 limit, QByteArrayView type) {
    for (qint64 at = from; at < limit;) {
        const std::optional<Box> box = BoxAt(source, at, limit);
        if (!box) return std::nullopt;
        if (box->type == type) return box;
        at = box->end;
    }
    return std::nullopt;
}

std::optional<TagField> FieldOfItem(const QByteArray& type) {
    if (type == "\xA9"
                "ART")
        return TagField::Artist;
    if (type == "\xA9"
                "nam")
        return TagField::Title;
    if (type == "\xA9"
                "alb")
        return TagField::Album;
    if (type == "trkn") return TagField::Track;
    if (type == "\xA9"
                "day")
        return TagField::Year;
    return std::nullopt;
}

// The value of an item, from its "data" box: after a 4-byte kind and a 4-byte locale, UTF-8 text,
// or for "trkn" two bytes of padding and the track number in 16 bits, big-endian.
std::optional<QString> ItemValue(ByteSource& source, const Box& item, TagField field) {
    const std::optional<Box> data = FindBox(source, item.body, item.end, "data");
    if (!data || data->end - data->body < 8) return std::nullopt;
    const qint64 valueAt = data->body + 8;
    const qint64 valueSize = std::min(data->end - valueAt, MaxValueSize);
    const QByteArray value = source.ReadAt(valueAt, valueSize);
    if (value.size() != valueSize) return std::nullopt;
    if (field != TagField::Track) return QString::fromUtf8(value);
    if (value.size() < 4) return std::nullopt;
    return QString::number(qFromBigEndian<quint16>(value.constData() + 2));
}

// The image of a "covr" item: its first "data" box after the kind and the locale.
QByteArray CoverOfItem(ByteSource& source, const Box& item) {
    const std::optional<Box> data = FindBox(source, item.body, item.end, "data");
    if (!data || data->end - data->body < 8 || data->end - data->body - 8 > MaxCoverSize) return {};
    const QByteArray image = source.ReadAt(data->body + 8, data->end - data->body - 8);
    return image.size() == data->end - data->body - 8 ? image : QByteArray();
}

std::optional<QString> ReadTags(ByteSource& source, SongTags* tags, QByteArray* cover) {
    // An MP4 file opens with its "ftyp" box.
    const std::optional<Box> first = BoxAt(source, 0, source.Size());
    if (!first || first->type != "ftyp") return std::nullopt;
    const std::optional<Box> moov = FindBox(source, first->end, source.Size(), "moov");
    if (!moov) return std::nullopt;
    const std::optional<Box> udta = FindBox(source, moov->body, moov->end, "udta");
    if (!udta) return QString();
    const std::optional<Box> meta = FindBox(source, udta->body, udta->end, "meta");
    // "meta" is a full box: a version and flags come before its children.
    if (!meta || meta->end - meta->body < 4) return QString();
    const std::optional<Box> ilst = FindBox(source, meta->body + 4, meta->end, "ilst");
    if (!ilst) return QString();
    TitleTemplate title;
    bool any = false;
    for (qint64 at = ilst->body; at < ilst->end;) {
        const std::optional<Box> item = BoxAt(source, at, ilst->end);
        if (!item) break;
        at = item->end;
        if (cover && cover->isEmpty() && item->type == "covr") *cover = CoverOfItem(source, *item);
        const std::optional<TagField> field = FieldOfItem(item->type);
        if (!field) continue;
        if (const std::optional<QString> value = ItemValue(source, *item, *field)) {
            title.Fill(*field, *value);
            any = true;
        }
    }
    if (!any) return QString();
    if (tags) *tags = title.Tags();
    return title.Result();
}

} // namespace

QString ReadMp4Tags(QIODevice& device, SongTags* tags, QByteArray* cover) {
    ByteSource source(device);
    return ReadTags(source, tags, cover).value_or(QString());
}

QString ReadMp4Tags(const QString& path, SongTags* tags, QByteArray* cover) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadMp4Tags(file, tags, cover);
}
