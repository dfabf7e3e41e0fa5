/*
 * Turns the summary map into a versioned byte stream and back. Both directions must keep the same
 * field order and stream version; a change of layout needs a new Version, which makes older files
 * read as empty.
 */
#include "playlist/SummaryCache.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 Magic = 0x56544931; // "VTI1"
constexpr quint32 Version = 1;

} // namespace

SummaryMap SummaryCacheFromBytes(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    qint64 count = 0;
    in >> magic >> version >> count;
    // An entry takes at least 32 bytes, so 320 bytes can hold no more than 10. The bound stops a
    // damaged count before reserve asks for memory.
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || count < 0 ||
        count > bytes.size() / 32)
        return {};
    SummaryMap map;
    map.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        QString path;
        CachedSummary entry;
        in >> path >> entry.Size >> entry.ModifiedNs >> entry.Summary.Artist >> entry.Summary.Title >>
            entry.Summary.LengthMs;
        if (in.status() != QDataStream::Ok) return {};
        map.insert(path, entry);
    }
    // Bytes left over after the last entry count as damage too.
    return in.atEnd() ? map : SummaryMap();
}

QByteArray SummaryCacheBytes(const SummaryMap& map, qsizetype limit) {
    // The limit is a trigger, not a cap: entries used in this run are all written, however many.
    const bool onlyUsed = map.size() > limit;
    // The count precedes the entries, so this loop must filter exactly as the writing loop does.
    qint64 count = 0;
    for (const CachedSummary& entry : map)
        if (!onlyUsed || entry.UsedThisRun) ++count;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << Version << count;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (onlyUsed && !it->UsedThisRun) continue;
        out << it.key() << it->Size << it->ModifiedNs << it->Summary.Artist << it->Summary.Title
            << it->Summary.LengthMs;
    }
    return bytes;
}
