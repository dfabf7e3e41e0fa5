// The history of the last 64 songs and its drop-down.
#include "support/PlaybackFixture.h"

#include <gmock/gmock.h>

namespace {

// Entry 0 is the header, so entry n holds the song numbered n-1: entry 1 is song00.mp3 and entry
// 65 is song64.mp3. The 66 songs are enough to overfill a history of 64.
class HistoryTest : public PlaybackFixture {
protected:
    void SetUp() override {
        AddHeader("music");
        for (int i = 0; i < 66; ++i)
            AddStream(QStringLiteral("song%1.mp3").arg(i, 2, 10, QLatin1Char('0')), 1000);
    }
    // OpenSong takes no argument, so the entry to open has to be made current first.
    void Play(int entry) {
        p().playlist.CurrentEntry = entry;
        p().play.Playing = true;
        p().songControl.OpenSong();
    }
    History& history() { return p().history; }
};

TEST_F(HistoryTest, The65thSongPushesTheOldestOutAndAReplayedSongMovesToTheEnd) {
    for (int entry = 1; entry <= 65; ++entry)
        Play(entry);
    ASSERT_EQ(history().HistoryCount(), 64);
    // 65 different songs are one too many: song00 has dropped out and every later one has moved up
    // a place.
    EXPECT_EQ(history().HistoryPath(0), MusicPath(QStringLiteral("song01.mp3")));
    EXPECT_EQ(history().HistoryPath(63), MusicPath(QStringLiteral("song64.mp3")));
    EXPECT_EQ(history().Rows().rowCount(), 64);
    EXPECT_EQ(history().Rows().index(0).data().toString(), QStringLiteral("song01.mp3"));
    EXPECT_EQ(history().ListIndex, 63);

    // Entry 10 is song09, which stood at index 8. Moving it to index 63 shifts song10 into index
    // 8, and the count stays at 64.
    Play(10);
    EXPECT_EQ(history().HistoryCount(), 64);
    EXPECT_EQ(history().HistoryPath(63), MusicPath(QStringLiteral("song09.mp3")));
    EXPECT_EQ(history().HistoryPath(8), MusicPath(QStringLiteral("song10.mp3")));
    EXPECT_EQ(history().Rows().index(63).data().toString(), QStringLiteral("song09.mp3"));
    EXPECT_EQ(history().Rows().stringList().count(QStringLiteral("song09.mp3")), 1);
}

TEST_F(HistoryTest, GoSelectsTheChosenSongsRowAndMarkFindsTheCurrentSong) {
    Play(3);
    Play(7);
    // Row 0 is the older of the two songs, entry 3; the current one, entry 7, is in row 1, where
    // HistoryMark must bring the selection back.
    history().ListIndex = 0;
    history().HistoryGo();
    EXPECT_EQ(p().playlist.ListIndex(), 3);
    EXPECT_EQ(p().playlist.SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(p().playlist.CurrentEntry, 7) << "the row is selected, not played";
    history().HistoryMark();
    EXPECT_EQ(history().ListIndex, 1);
}

} // namespace
