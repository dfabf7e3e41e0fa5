#include "fileinfo/ReadApeTag.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/Id3v1Tag.h"
#include "fileinfo/TitleTemplate.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

constexpr qint64 FooterSize = 32;
// A text value is read up to this size; longer ones are not tags anyone reads as a title.
constexpr quint32 MaxTextSize = 64 * 1024;
constexpr quint32 BinaryItem = 1; // bits 1-2 of an item's flags: 0 text, 1 binary, 2 a link

std::optional<TagField> FieldOfKey(const QByteArray& key) {
    const QByteArray k = key.toLower();
    if (k == "artist") return TagField::Artist;
    if (k == "title") return TagField::Title;
    if (k == "album") return TagField::Album;
    if (k == "track") return TagField::Track;
    if (k == "year") return TagField::Year;
    return std::nullopt;
}

// The footer "APETAGEX", version, the size of the items and footer, and the item count; the
// items come right before it.
std::optional<QString> ReadTag(ByteSource& source, SongTags* tags, QByteArray* cover) {
    const qint64 footerAt = source.Size() - FooterSize - (HasId3v1Tag(source) ? 128 : 0);
    char footer[FooterSize];
    if (footerAt < 0 || !source.ReadExact(footerAt, footer, FooterSize) ||
        QByteArrayView(footer, 8) != "APETAGEX")
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(footer + 12);
    const quint32 count = qFromLittleEndian<quint32>(footer + 16);
    if (size < FooterSize || qint64(size) - FooterSize > footerAt) return std::nullopt;
    const qint64 end = footerAt;
    TitleTemplate title;
    bool any = false;
    bool coverIsFront = false;
    qint64 at = end - (size - FooterSize);
    // An item: the value's size, its flags, the key up to a NUL, then the value.
    for (quint32 i = 0; i < count && at + 9 < end; ++i) {
        char head[8];
        if (!source.ReadExact(at, head, 8)) break;
        const quint32 valueSize = qFromLittleEndian<quint32>(head);
        const quint32 flags = qFromLittleEndian<quint32>(head + 4);
        const QByteArray keyArea = source.ReadAt(at + 8, std::min<qint64>(256, end - at - 8));
        const qsizetype nul = keyArea.indexOf('\0');
        if (nul < 1) break;
        const QByteArray key = keyArea.left(nul);
        const qint64 valueAt = at + 8 + nul + 1;
        if (valueSize > quint64(end - valueAt)) break;
        at = valueAt + valueSize;
        const quint32 type = flags >> 1 & 3;
        if (type == 0) {
            const std::optional<TagField> field = FieldOfKey(key);
            if (!field || valueSize > MaxTextSize) continue;
            QByteArray value = source.ReadAt(valueAt, valueSize);
            if (const qsizetype first = value.indexOf('\0'); first >= 0)
                value.truncate(first); // the first of a list
            title.Fill(*field, QString::fromUtf8(value));
            any = true;
        } else if (type == BinaryItem && cover && key.toLower().startsWith("cover art") &&
                   valueSize <= MaxCoverSize) {
            // A file name, a NUL, then the image.
            const QByteArray value = source.ReadAt(valueAt, valueSize);
            const qsizetype nameEnd = value.indexOf('\0');
            if (nameEnd >= 0)
                KeepCover(*cover, coverIsFront, value.mid(nameEnd + 1), key.toLower() == "cover art (front)");
        }
    }
    if (!any) return QString();
    if (tags) *tags = title.Tags();
    return title.Result();
}

} // namespace

QString ReadApeTag(QIODevice& device, SongTags* tags, QByteArray* cover) {
    ByteSource source(device);
    return ReadApeTag(source, tags, cover);
}

QString ReadApeTag(ByteSource& source, SongTags* tags, QByteArray* cover) {
    return ReadTag(source, tags, cover).value_or(QString());
}

QString ReadApeTag(const QString& path, SongTags* tags, QByteArray* cover) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadApeTag(file, tags, cover);
}
