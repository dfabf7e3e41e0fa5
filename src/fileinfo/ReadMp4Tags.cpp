#include "fileinfo/ReadMp4Tags.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/Mp4Box.h"
#include "fileinfo/TitleTemplate.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

// A text value is read up to this size; longer ones are not tags anyone reads as a title.
constexpr qint64 MaxValueSize = 64 * 1024;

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
std::optional<QString> ItemValue(ByteSource& source, const Mp4Box& item, TagField field) {
    const std::optional<Mp4Box> data = FindMp4Box(source, item.body, item.end, "data");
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
QByteArray CoverOfItem(ByteSource& source, const Mp4Box& item) {
    const std::optional<Mp4Box> data = FindMp4Box(source, item.body, item.end, "data");
    if (!data || data->end - data->body < 8 || data->end - data->body - 8 > MaxCoverSize) return {};
    const QByteArray image = source.ReadAt(data->body + 8, data->end - data->body - 8);
    return image.size() == data->end - data->body - 8 ? image : QByteArray();
}

std::optional<QString> ReadTags(ByteSource& source, SongTags* tags, QByteArray* cover) {
    const std::optional<Mp4Box> moov = FindMp4Movie(source);
    if (!moov) return std::nullopt;
    const std::optional<Mp4Box> udta = FindMp4Box(source, moov->body, moov->end, "udta");
    if (!udta) return QString();
    const std::optional<Mp4Box> meta = FindMp4Box(source, udta->body, udta->end, "meta");
    // "meta" is a full box: a version and flags come before its children.
    if (!meta || meta->end - meta->body < 4) return QString();
    const std::optional<Mp4Box> ilst = FindMp4Box(source, meta->body + 4, meta->end, "ilst");
    if (!ilst) return QString();
    TitleTemplate title;
    bool any = false;
    for (qint64 at = ilst->body; at < ilst->end;) {
        const std::optional<Mp4Box> item = Mp4BoxAt(source, at, ilst->end);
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
    return ReadMp4Tags(source, tags, cover);
}

QString ReadMp4Tags(ByteSource& source, SongTags* tags, QByteArray* cover) {
    return ReadTags(source, tags, cover).value_or(QString());
}

QString ReadMp4Tags(const QString& path, SongTags* tags, QByteArray* cover) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadMp4Tags(file, tags, cover);
}
