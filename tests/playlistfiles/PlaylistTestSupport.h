// Shared pieces of the playlist file tests: a player with a test folder, the playlist as rows of
// (kind, path, text), and writing and reading files the way the player does.
#pragma once

#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <ostream>
#include <tuple>
#include <vector>

struct Row {
    int kind;
    QString path;
    QString text;
    bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& r, std::ostream* os) {
    *os << "(" << r.kind << ", \"" << r.path.toStdString() << "\", \"" << r.text.toStdString() << "\")";
}

inline std::vector<Row> Rows(const Player& p) {
    std::vector<Row> rows;
    for (int i = 0; i < p.playlist.EntryCount(); ++i)
        rows.push_back({p.playlist.Kind(i), p.playlist.Path(i), p.playlist.EntryText(i)});
    return rows;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lines joined with CR LF, the last one ended too.
inline QByteArray CrLf(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

inline const QString Mark = QString(QChar(0xBB)); // the header mark "»"

class PlaylistFixture : public PlayerFixture {
protected:
    bool Load(const QString& path, bool append = false) {
        return p().playlistFile.LoadPlaylist(path, false, append);
    }
    // Writes `content` as a playlist file in the test folder and loads it.
    bool LoadText(const QByteArray& content, bool append = false) {
        return Load(WriteFile(QStringLiteral("list.m3u"), content), append);
    }
    // Creates an empty file (and its folders) inside the test folder; returns its path.
    QString Touch(const QString& relative) {
        const QString path = AppPath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
};
