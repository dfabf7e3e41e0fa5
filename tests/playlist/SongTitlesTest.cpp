// The playlist with song titles shown: rows read from the songs' tags in the background, lengths,
// header totals and the selection's total, the file names kept underneath, and the cache that a
// second run reads instead of the files (trusted only while a file keeps its size and time).
#include "AudioFixtures.h"
#include "core/Guards.h"
#include "playlist/Playlist.h"
#include "playlist/SummaryCache.h"
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "ui/WindowState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr double Seconds = 2.5;

QString Tagged(const QString& path, const char* codec, const QString& artist, const QString& title) {
    QStringList arguments{"-c:a", QLatin1String(codec)};
    if (!artist.isEmpty())
        arguments << "-metadata"
                  << "artist=" + artist;
    if (!title.isEmpty())
        arguments << "-metadata"
                  << "title=" + title;
    return MakeWithFfmpeg(path, arguments, {Seconds});
}

class SongTitlesTest : public ::testing::Test {
protected:
    SongTitlesTest() { TestApplication<QCoreApplication>("playlist_tests"); }

    void SetUp() override {
        ASSERT_EQ(Tagged(Song("a.ogg"), "libvorbis", "Band", "One"), QString());
        ASSERT_EQ(Tagged(Song("b.flac"), "flac", "", "Two"), QString());
        ASSERT_EQ(Tagged(Song("c.wav"), "pcm_s16le", "", ""), QString());
        ASSERT_EQ(Tagged(Song("d.wv"), "wavpack", "Band", "Four"), QString());
    }

    QString Song(const QString& name) const { return dir.filePath(name); }
    QString CacheFile() const { return dir.filePath("cache/song-titles"); }

    // A fresh playlist (as after a restart) holding the tree below, titles shown.
    std::unique_ptr<Playlist> Open() {
        auto playlist = std::make_unique<Playlist>(guards, window);
        const std::pair<int, const char*> rows[] = {
            {HeaderEntry, "» Music"}, {StreamSong, "  a.ogg"},    {StreamSong, "  b.flac"},
            {HeaderEntry, "  » Sub"}, {StreamSong, "    d.wv"},   {StreamSong, "  c.wav"},
            {HeaderEntry, "» Other"}, {StreamSong, "  gone.mp3"},
        };
        for (const auto& [kind, text] : rows) {
            const QString name = QString::fromUtf8(text).trimmed().remove(Playlist::HeaderMark).trimmed();
            playlist->Append(Playlist::MakeRecord(kind, false, Song(name)), QString::fromUtf8(text));
        }
        playlist->ShowSongTitles(true, CacheFile());
        return playlist;
    }

    static QStringList Rows(const Playlist& p, int role = Qt::DisplayRole) {
        QStringList out;
        for (int i = 0; i < p.rowCount(); ++i)
            out << p.data(p.index(i), role).toString();
        return out;
    }

    // Asks for every row as the view does and waits until the rows are `expected`.
    static std::string WaitForRows(const Playlist& p, const QStringList& expected) {
        QElapsedTimer waited;
        waited.start();
        QStringList rows = Rows(p);
        while (rows != expected && waited.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            rows = Rows(p);
        }
        return rows.join(u'|').toStdString();
    }

    QTemporaryDir dir;
    Guards guards;
    WindowState window;
};

TEST_F(SongTitlesTest, RowsShowTitlesLengthsAndTotalsWhileEntriesKeepTheirNames) {
    std::unique_ptr<Playlist> p = Open();
    const QStringList names = {"» Music",  "  a.ogg", "  b.flac", "  » Sub",
                               "    d.wv", "  c.wav", "» Other",  "  gone.mp3"};
    EXPECT_EQ(Rows(*p), names); // nothing read yet: the file names
    const QStringList titles = {"» Music",         "  Band - One", "  Two",   "  » Sub",
                                "    Band - Four", "  c.wav",      "» Other", "  gone.mp3"};
    EXPECT_EQ(WaitForRows(*p, titles), titles.join(u'|').toStdString());
    // Lengths at the right; each header counts the songs below it, sub-folders included.
    EXPECT_EQ(Rows(*p, Playlist::LengthRole).join(u'|').toStdString(), "0:10|0:02|0:02|0:02|0:02|0:02||");
    for (int i = 0; i < p->EntryCount(); ++i)
        EXPECT_EQ(p->EntryText(i).toStdString(), names[i].toStdString());

    p->SelectEntry(1, false);
    EXPECT_EQ(p->SelectionTotal().toStdString(), ""); // one song: its own row says it
    p->Selection().select(p->index(4), QItemSelectionModel::Select);
    p->Selection().select(p->index(0), QItemSelectionModel::Select); // a header is no song
    EXPECT_EQ(p->SelectionTotal().toStdString(), "2 songs, 0:05");

    // Turned off: file names again, no lengths.
    p->ShowSongTitles(false, CacheFile());
    EXPECT_EQ(Rows(*p), names);
    EXPECT_EQ(Rows(*p, Playlist::LengthRole).join(u'|').toStdString(), "|||||||");
}

TEST_F(SongTitlesTest, ARestartReadsTheCacheUntilAFileChanges) {
    // A time the test can give back to the file exactly.
    QFile wv(Song("d.wv"));
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(1700000000);
    ASSERT_TRUE(wv.open(QIODevice::ReadWrite));
    ASSERT_TRUE(wv.setFileTime(modified, QFileDevice::FileModificationTime));
    wv.close();
    const QStringList firstRun = {"» Music",         "  Band - One", "  Two",   "  » Sub",
                                  "    Band - Four", "  c.wav",      "» Other", "  gone.mp3"};
    EXPECT_EQ(WaitForRows(*Open(), firstRun),
              firstRun.join(u'|').toStdString()); // the cache is written as the playlist goes
    ASSERT_TRUE(QFile::exists(CacheFile()));

    // The tag changes but the file keeps its size and time: the cache still speaks for it.
    ASSERT_TRUE(wv.open(QIODevice::ReadWrite));
    QByteArray bytes = wv.readAll();
    ASSERT_GE(bytes.indexOf("Four"), 0);
    bytes.replace("Four", "Fumo");
    wv.seek(0);
    wv.write(bytes);
    ASSERT_TRUE(wv.setFileTime(modified, QFileDevice::FileModificationTime));
    wv.close();
    EXPECT_EQ(WaitForRows(*Open(), firstRun), firstRun.join(u'|').toStdString());

    // A new time: read again.
    ASSERT_TRUE(wv.open(QIODevice::ReadWrite));
    ASSERT_TRUE(wv.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
    wv.close();
    QStringList changed = firstRun;
    changed[4] = "    Band - Fumo";
    EXPECT_EQ(WaitForRows(*Open(), changed), changed.join(u'|').toStdString());

    // A damaged cache is read as none.
    QFile cache(CacheFile());
    ASSERT_TRUE(cache.open(QIODevice::ReadWrite));
    cache.resize(cache.size() / 2);
    cache.close();
    EXPECT_EQ(WaitForRows(*Open(), changed), changed.join(u'|').toStdString());
}

TEST(SummaryCache, KeepsEveryFieldAndRefusesDamagedFiles) {
    SummaryMap map;
    map.insert("/m/a.flac", {123, 456789012345, {"Artist", "Title", 183000}, true});
    map.insert("/m/ü b.ogg", {7, -1, {"", "Only a title", -1}, false});
    const QByteArray bytes = SummaryCacheBytes(map);
    const SummaryMap read = SummaryCacheFromBytes(bytes);
    ASSERT_EQ(read.size(), 2);
    for (auto it = map.begin(); it != map.end(); ++it) {
        EXPECT_EQ(read[it.key()].Size, it->Size);
        EXPECT_EQ(read[it.key()].ModifiedNs, it->ModifiedNs);
        EXPECT_EQ(read[it.key()].Summary, it->Summary);
    }
    // Every cut, and a byte too many, gives nothing rather than part of the cache.
    for (qsizetype size = 0; size < bytes.size(); ++size)
        EXPECT_TRUE(SummaryCacheFromBytes(bytes.left(size)).isEmpty()) << size;
    EXPECT_TRUE(SummaryCacheFromBytes(bytes + 'x').isEmpty());
    // Past the limit, the entries not used in this run go.
    const SummaryMap limited = SummaryCacheFromBytes(SummaryCacheBytes(map, 1));
    EXPECT_EQ(limited.keys(), QStringList{"/m/a.flac"});
}

} // namespace
