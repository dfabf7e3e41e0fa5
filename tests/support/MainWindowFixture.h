// The real main window in a folder of its own, on the real sound engine's null output without
// automatic playback. Only for test programs that link the windows.
#pragma once

#include "base/EventClock.h"
#include "support/TestApplication.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() { Settings("OutputMode=1\r\nAutoPlay=0\r\n"); }
    ~MainWindowFixture() override { delete window; }
    // Replaces the settings file the window reads when it opens.
    void Settings(const QByteArray& text) {
        QFile ini(Path(QStringLiteral("velloria.ini")));
        if (ini.open(QIODevice::WriteOnly)) ini.write(text);
    }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void Open(const QStringList& switches = {}) {
        window = new frmPlayer(clock, splash);
        const QString base = Path(QStringLiteral("velloria"));
        ASSERT_TRUE(window->Load({base, QStringList{QStringLiteral("/BASE=") + base} + switches, 1}));
        list = window->findChild<QListView*>(QStringLiteral("lPlayList(0)"));
    }
    Player& p() { return window->player(); }

    struct ApplicationFirst {
        ApplicationFirst() { TestApplication<QApplication>("velloria_window_tests"); }
    } applicationFirst; // before any window
    QTemporaryDir dir;
    EventClock clock;
    frmInfo splash;
    frmPlayer* window = nullptr;
    QListView* list = nullptr;
};
