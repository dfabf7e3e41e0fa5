// The real player as a native Wayland client (a headless weston, see with-weston.sh): its window
// appears and draws, a song plays (the WAV writer's output carries it), the size stored in the
// settings is the one written back start after start, and what Wayland does not allow (placing the
// window, grabbing keys of the whole desktop) ends in no error and no stuck state.
#include "support/QtPrinters.h"
#include "support/RunningPlayer.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QCoreApplication& App() {
    return TestApplication<QCoreApplication>("wayland_tests");
}

// A picture of the compositor's output (weston-screenshooter writes it into its working folder).
QImage Screenshot() {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    RunTool(QStringLiteral("weston-screenshooter"), {});
    QDir::setCurrent(previous);
    const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return pictures.isEmpty() ? QImage() : QImage(folder.filePath(pictures.first()));
}

// Pixels of pure white: the playlist's background. The desktop around it (weston's pattern and
// panel) has none to speak of.
int WhitePixels(const QImage& image) {
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++white;
    return white;
}

// The samples of a 16-bit WAV file past its header, as levels: the loudest one.
int LoudestSample(const QByteArray& wav) {
    int loudest = 0;
    for (qsizetype i = 44; i + 1 < wav.size(); i += 2)
        loudest = std::max(loudest, std::abs(int(qint16(quint8(wav[i]) | quint8(wav[i + 1]) << 8))));
    return loudest;
}

class WaylandSession : public ::testing::Test, protected PlayerFolder {
protected:
    WaylandSession() { App(); }
};

TEST_F(WaylandSession, TheWindowDrawsASongPlaysAndTheSizeIsKept) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) << "run under with-weston.sh";
    const QString song = Path(QStringLiteral("tone.wav"));
    ASSERT_EQ(RunTool(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", "-b", "16", song, "synth", "20",
                                              "sine", "440", "gain", "-6"})
                  .exitCode,
              0);
    // 500 x 450 pixels at 15 twips each; placed at 100, 80, which Wayland leaves to the compositor.
    const QString size = QStringLiteral("WindowWidth=7500\r\nWindowHeight=6750\r\n");
    // Grabbing the desktop's keys is asked for too: X11 only, so it must come to nothing quietly.
    Write(QStringLiteral("velloria.ini"),
          ("OutputMode=4\r\nAutoPlay=1\r\nGlobalPlayKeys=1\r\nWindowLeft=1500\r\nWindowTop=1200\r\n" + size)
              .toUtf8());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        QFile::remove(Path(QStringLiteral("velloria.wav")));
        RunningPlayer player(dir.path());
        ASSERT_TRUE(player.Start({song})) << player.Output().toStdString();
        EXPECT_TRUE(
            SpinUntil([&] { return QFileInfo(Path(QStringLiteral("velloria.wav"))).size() > 200000; }, 20000))
            << "the song does not play";
        int white = 0;
        EXPECT_TRUE(SpinUntil([&] { return (white = WhitePixels(Screenshot())) > 40000; }, 20000))
            << "no window drawn: " << white << " white pixels";
        ASSERT_EQ(player.Stop(SIGTERM), 0) << player.Output().toStdString();
        QFile wav(Path(QStringLiteral("velloria.wav")));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        EXPECT_GT(LoudestSample(wav.readAll()), 8000) << "the WAV writer's output is silent";
        const QString settings = Read(QStringLiteral("velloria.ini"));
        EXPECT_TRUE(settings.contains(size)) << settings.toStdString();
        const QString output = player.Output();
        EXPECT_FALSE(output.contains(QLatin1String("rror"))) << output.toStdString();
    }
}

} // namespace
