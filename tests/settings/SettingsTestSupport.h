// Shared pieces of the settings tests: the file the player writes with every default, and reading
// the player's files back.
#pragma once

#include "support/PlayerFixture.h"

#include <QFile>
#include <QStringList>

// The settings file written right after a start with no settings file (FakeView: a 1024 x 768
// screen at 96 dpi, a window of 382 x 440 pixels centred on it). `changes` replaces whole lines.
inline QStringList DefaultSettingsLines(const QStringList& changes = {}) {
    QStringList lines{
        "AlwaysShowTitle=0",
        "AutoPlay=1",
        "CheckAccurateStreams=1",
        "DeleteFiles=0",
        "DisabledFiles=00000110",
        "EndSongMode=1",
        "Fading=1",
        "FollowSong=1",
        "GetFileInfos=1",
        "GetMP3Format=1",
        "GlobalPlayKeys=0",
        "IgnoreUnderscored=0",
        "MinimizeToTray=0",
        "MouseGestures=0",
        "OutputMode=0",
        "PlaylistDoubleClick=1",
        "RemoveMissingSongs=1",
        "RemovePlayedSongs=0",
        "RepeatMode=1",
        "ShowElapsedTime=0",
        "ShowSongTitles=1",
        "ShowSpectrum=1",
        "SkipStreams=-70",
        "SkipTrackers=50",
        "SkipCDAudio=50",
        "ShowTrayIcon=1",
        "SoundCard=0",
        "TrayLeftClick=3",
        "TrayRightClick=1",
        "Volume=200",
        "WindowLeft=4815",
        "WindowTop=2460",
        "WindowWidth=5730",
        "WindowHeight=6600",
    };
    for (const QString& change : changes) {
        const QString key = change.section(u'=', 0, 0) + u'=';
        for (QString& line : lines)
            if (line.startsWith(key)) line = change;
    }
    return lines;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The lines of a file the player wrote; every line must end with CR LF.
inline QStringList ReadCrLfLines(const QString& path) {
    const QByteArray bytes = ReadBytes(path);
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
    return lines;
}

class SettingsFixture : public PlayerFixture {
protected:
    QString IniPath() const { return AppPath(QStringLiteral("velloria.ini")); }
};
