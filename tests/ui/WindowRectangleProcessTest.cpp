// The real player under a window manager that draws frames (openbox): the window's outer rectangle
// as stored in the settings is the one the window gets, and the one written back at the exit, start
// after start.
#include "support/QtPrinters.h"
#include "support/RunningPlayer.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QRect>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QCoreApplication& App() {
    return TestApplication<QCoreApplication>("ui_process_tests");
}

// The numbers in `text` after `label`, in order.
QList<int> Numbers(const QString& text, const QString& label) {
    QList<int> numbers;
    const qsizetype at = text.indexOf(label);
    if (at < 0) return numbers;
    const QString line = text.mid(at + label.size()).section(u'\n', 0, 0);
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("-?\\d+")).globalMatch(line))
        numbers << m.captured().toInt();
    return numbers;
}

// The outer rectangle of the player's visible window (frame included), empty until it is framed.
QRect OuterRectangle(qint64 pid) {
    const QString id =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), QString::number(pid)})
            .out.section(u'\n', 0, 0)
            .trimmed();
    if (id.isEmpty()) return {};
    const QString info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).out;
    const QList<int> left = Numbers(info, QStringLiteral("Absolute upper-left X:"));
    const QList<int> top = Numbers(info, QStringLiteral("Absolute upper-left Y:"));
    const QList<int> width = Numbers(info, QStringLiteral("Width:"));
    const QList<int> height = Numbers(info, QStringLiteral("Height:"));
    // left, right, top, bottom
    const QList<int> frame = Numbers(
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")})
            .out,
        QStringLiteral("="));
    if (left.isEmpty() || top.isEmpty() || width.isEmpty() || height.isEmpty() || frame.size() < 4) return {};
    return QRect(left[0] - frame[0], top[0] - frame[2], width[0] + frame[0] + frame[1],
                 height[0] + frame[2] + frame[3]);
}

class WindowRectangle : public ::testing::Test, protected PlayerFolder {
protected:
    WindowRectangle() { App(); }
};

TEST_F(WindowRectangle, UnchangedItIsWrittenBackAsItWasReadStartAfterStart) {
    // 100, 80, 500 x 450 pixels (15 twips each).
    const QString stored =
        QStringLiteral("WindowLeft=1500\r\nWindowTop=1200\r\nWindowWidth=7500\r\nWindowHeight=6750\r\n");
    Write(QStringLiteral("velloria.ini"), ("OutputMode=1\r\nAutoPlay=0\r\n" + stored).toUtf8());
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        RunningPlayer player(dir.path());
        ASSERT_TRUE(player.Start()) << player.Output().toStdString();
        QRect outer;
        EXPECT_TRUE(SpinUntil([&] {
            outer = OuterRectangle(player.Pid());
            return outer == QRect(100, 80, 500, 450);
        })) << outer.x()
            << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        ASSERT_EQ(player.Stop(SIGTERM), 0) << player.Output().toStdString();
        const QString settings = Read(QStringLiteral("velloria.ini"));
        EXPECT_TRUE(settings.contains(stored)) << settings.toStdString();
    }
}

} // namespace
