// A freedesktop.org key file (desktop entries, mimeapps.list) edited in place: groups in
// brackets, "Key=Value" lines. Other programs share these files, so every line the player does not
// change keeps its bytes exactly as read: its encoding (a Latin-1 comment stays Latin-1), its line
// end (CR LF or LF), and the file's last line its lack of one. New lines take the file's line end.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class KeyFile {
public:
    // The largest file read; a larger one is not one of these files.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // Reads `path` when it names a regular file (a link counts as what it points to) of at most
    // MaxBytes; anything else (missing, unreadable, a pipe, a device, too large) gives an empty key
    // file with Exists() false, read without blocking.
    static KeyFile Read(const QString& path);

    bool Exists() const { return exists_; }
    // The raw value (escapes not undone) of `key` in `group`, nothing when the key is absent.
    std::optional<QString> Value(const QString& group, const QString& key) const;
    // Sets the value, appending the key to its group (and the group to the file) when needed.
    void SetValue(const QString& group, const QString& key, const QString& value);
    void RemoveKey(const QString& group, const QString& key);
    // The file's bytes: the lines as read, with the changes made.
    QByteArray Text() const;

    // Splits a list value ("a;b;") into its items.
    static QStringList ListItems(const QString& value);
    // The list `value` with `item` first (taken out of where it stood), in the list's own style: a
    // ";" after the last item only where the list had one (or was empty).
    static QString ListWithFirst(const QString& value, const QString& item);
    // The list `value` without `item`, in the list's own style.
    static QString ListWithout(const QString& value, const QString& item);

private:
    struct Line {
        QByteArray text; // without its end
        QByteArray end;  // "\r\n", "\n", or nothing for a last line without one
    };
    // Index of the key's line in `group`, or -1; `groupEnd` receives the index after the group's
    // last line that is not empty (-1 when the group does not exist).
    int Find(const QByteArray& group, const QByteArray& key, int* groupEnd = nullptr) const;
    // Inserts `text` as a line at `at`, keeping the file's last line without an end if it had none.
    void Insert(int at, const QByteArray& text);

    std::vector<Line> lines_;
    QByteArray eol_ = "\n"; // the end of the file's first line, for new lines
    bool exists_ = false;
};
