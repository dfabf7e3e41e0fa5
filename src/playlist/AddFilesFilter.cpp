/*
 * Collects the patterns of the enabled types section by section and joins them at the end: one
 * entry for everything, then the groups, then single types. Each section also adds its patterns to
 * the overall list, and single entries appear only where a group offers more than one choice. With
 * every section off, the result is empty.
 */
#include "playlist/AddFilesFilter.h"

#include "base/SongTypes.h"
#include "base/TextTable.h"

std::vector<PlayerView::FileFilter> AddFilesFilter(const QString& disabledFiles) {
    auto enabled = [&](int position) {
        // Positions count from 1, and a string too short to reach a position leaves it enabled:
        // "0100000" turns off position 2 but not position 8.
        return disabledFiles.size() < position || disabledFiles[position - 1] != u'1';
    };
    using Filter = PlayerView::FileFilter;
    std::vector<Filter> groups, singles;
    QStringList all;

    // Streams: WAV, MP2/MP3, OGG, WMA, and FLAC, Opus, AAC, WavPack, each type with its text; the
    // extensions are the song types' of that DisabledFiles position.
    struct StreamType {
        int position, text;
    };
    static const StreamType streamTypes[] = {{1, 20}, {2, 21}, {3, 22}, {4, 23}, {8, 26}};
    QStringList streamPatterns;
    std::vector<Filter> streamSingles;
    for (const StreamType& t : streamTypes) {
        if (!enabled(t.position)) continue;
        QStringList extensions;
        // Several extensions can share one position; they are joined into a single item, since
        // they are switched on and off together.
        for (const SongType& type : SongTypes)
            if (type.disabledPosition == t.position)
                extensions << QStringLiteral("*.") + QString::fromLatin1(type.extension).toLower();
        const QString patterns = extensions.join(u';');
        streamPatterns << patterns;
        streamSingles.push_back({Text(t.text), patterns});
    }
    // Single stream items only when there is a choice between stream types.
    if (streamSingles.size() >= 2) singles.insert(singles.end(), streamSingles.begin(), streamSingles.end());
    const QString streams = streamPatterns.join(u';');
    if (!streams.isEmpty()) {
        groups.push_back({Text(12) + QStringLiteral(" (") + streams + u')', streams});
        all << streams;
    }

    // Tracker modules and MIDI.
    const bool tracker = enabled(5), midi = enabled(6);
    if (tracker || midi) {
        QStringList patterns;
        if (tracker) patterns << QStringLiteral("*.mod;*.it;*.xm;*.s3m");
        if (midi) patterns << QStringLiteral("*.mid;*.midi");
        // With just one of the two on, the group entry already holds the same patterns, and a
        // single entry would repeat it.
        if (tracker && midi) {
            singles.push_back({Text(24), QStringLiteral("*.mod;*.it;*.xm;*.s3m")});
            singles.push_back({Text(25), QStringLiteral("*.mid;*.midi")});
        }
        const QString joined = patterns.join(u';');
        groups.push_back({Text(13), joined});
        all << joined;
    }

    // Audio CD tracks.
    if (enabled(7)) {
        groups.push_back({Text(14), QStringLiteral("*.cda")});
        all << QStringLiteral("*.cda");
    }

    if (all.isEmpty()) return {};
    std::vector<Filter> filter{{Text(11), all.join(u';')}};
    filter.insert(filter.end(), groups.begin(), groups.end());
    filter.insert(filter.end(), singles.begin(), singles.end());
    return filter;
}
