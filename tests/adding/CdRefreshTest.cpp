// CD drives as folders of their tracks and the CD refresh: the drive's old entries go, its tracks
// come anew at the end. Once with the recording engine, once with the real engine reading a
// CUE/BIN image made here.
#include "base/TextTable.h"
#include "playback/SoundLibraryLoader.h"
#include "support/PlayerFixture.h"
#include "velloria/SoundLibrary.h"

#include <QFile>
#include <cmath>

class CdRefreshTest : public PlayerFixture {
protected:
    CdRefreshTest() {
        p().settings.DisabledFiles = QStringLiteral("0000010"); // CD audio on
        // Menu index 0 now stands for drive D and index 1 for drive E.
        p().startup.CdDrives = QStringLiteral("DE");
    }
    // Header and track texts in playlist order, so one comparison covers removal, order and
    // naming.
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
};

TEST_F(CdRefreshTest, RefreshReplacesTheDrivesEntriesAtTheEnd) {
    AddEntry(HeaderEntry, "E:", "» E:");
    AddEntry(CdTrack, "E:/Track01.cda", "    CD Audio Track 01");
    AddEntry(HeaderEntry, "/m", "» /m");
    AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");
    AddEntry(HeaderEntry, "E:", "» E:"); // a second block of the same drive
    AddEntry(CdTrack, "E:/Track09.cda", "    CD Audio Track 09");
    // Track 09 is beyond the three tracks reported, so it could only remain as a leftover of the
    // old entries.
    sound.Results["FSOUND_CD_GetNumTracks"] = 3;
    p().fileMenu.mCDMenu_Click(1);
    // Exactly one query, for E, shows that index 1 was mapped to its letter and that two old
    // blocks do not cause two queries.
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_CD_GetNumTracks"),
              std::vector<std::string>{"FSOUND_CD_GetNumTracks(E)"});
    EXPECT_EQ(Texts(), (QStringList{"» /m", "    a.mp3", "» E:", "    CD Audio Track 01",
                                    "    CD Audio Track 02", "    CD Audio Track 03"}));
    // The texts do not show type or path, so the last track's record is checked too.
    EXPECT_EQ(p().playlist.EntryRecord(5), Playlist::MakeRecord(CdTrack, false, "E:/Track03.cda"));
    // Four of the six old entries go and a header with three tracks comes, which makes six again;
    // the row count must agree with the entries.
    EXPECT_EQ(p().playlist.rowCount(), 6);
    EXPECT_FALSE(p().guards.Working);
    EXPECT_FALSE(p().guards.Refreshing);
}

TEST_F(CdRefreshTest, EmptyDriveLeavesNoHeaderAndTheGuardsHold) {
    sound.Results["FSOUND_CD_GetNumTracks"] = 0;
    p().fileMenu.mCDMenu_Click(0);
    EXPECT_EQ(p().playlist.EntryCount(), 0);

    // The single drive's item calls the refresh with index 0; busy or working drops it.
    p().startup.CdDrives = QStringLiteral("D");
    sound.Results["FSOUND_CD_GetNumTracks"] = 2;
    // Two tracks are on offer now, so an empty playlist can only come from the guard.
    p().guards.Working = true;
    p().fileMenu.mCDMenu_Click(0);
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    p().guards.Working = false;
    p().fileMenu.mFMenu_Click(3);
    EXPECT_EQ(Texts(), (QStringList{"» D:", "    CD Audio Track 01", "    CD Audio Track 02"}));
}

TEST_F(CdRefreshTest, DisabledCdAudioAddsNoTracks) {
    // Position 7 is 1 here, which turns CD audio off. The engine still reports four tracks, and
    // not even a header may appear.
    p().settings.DisabledFiles = QStringLiteral("0000011");
    sound.Results["FSOUND_CD_GetNumTracks"] = 4;
    p().fileMenu.mCDMenu_Click(0);
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}

TEST_F(CdRefreshTest, RealEngineReadsTheTracksOfACueBinImage) {
    // Two audio tracks of 2 and 3 seconds: raw 16-bit stereo at 44.1 kHz, 2352 bytes a sector.
    const QString bin = dir.filePath(QStringLiteral("disc.bin")),
                  cue = dir.filePath(QStringLiteral("disc.cue"));
    {
        // Both files are closed at the end of this block, so their data is written out before the
        // engine opens them.
        QFile file(bin);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 75 sectors a second for 5 seconds give 882000 bytes. At 4 bytes per stereo frame that is
        // 220500 frames, or 5 times 44100.
        QByteArray samples(static_cast<qsizetype>(5 * 75 * 2352), '\0');
        auto* pcm = reinterpret_cast<qint16*>(samples.data());
        // One step per frame, writing the same 440 Hz sine to the left and right sample.
        for (qsizetype i = 0; i < samples.size() / 4; ++i)
            pcm[2 * i] = pcm[2 * i + 1] = static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / 44100));
        file.write(samples);
        QFile text(cue);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("FILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
                   "  TRACK 02 AUDIO\r\n    INDEX 01 00:02:00\r\n");
    }
    qputenv("VELLORIA_CD_DEVICES", cue.toLocal8Bit());
    SoundLibraryLoader loader;
    velloria::SoundLibrary* engine = loader.Load(qEnvironmentVariable("VELLORIA_BIN"));
    if (!engine)
        GTEST_SKIP() << "the sound engine library cannot be loaded: " << loader.Error().toStdString();
    engine->FSOUND_SetOutput(velloria::OutputNull);
    engine->FSOUND_Init(44100, 32, 0);
    p().sound.UseLibrary(engine);
    p().startup.CdDrives = QString::fromLatin1(engine->CD_GetDriveLetters());
    // The click below uses index 0, which needs this one drive to be listed.
    ASSERT_EQ(p().startup.CdDrives, "D");

    p().fileMenu.mCDMenu_Click(0);
    EXPECT_EQ(Texts(), (QStringList{"» D:", "    CD Audio Track 01", "    CD Audio Track 02"}));
    engine->FSOUND_Close();
    // The loader is a local of this test while the player lives on in the fixture, so the player
    // goes back to the recording engine before the loader is gone.
    p().sound.UseLibrary(&sound);
}
