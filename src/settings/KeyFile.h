// A freedesktop.org key file (desktop entries, mimeapps.list) edited in place: groups in
// brackets, "Key=Value" lines. Lines that are not touched (comments, other groups, localised keys)
// are kept as they were, so a file shared with other programs keeps everything they wrote.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class KeyFile {
public:
    // Reads `path`; a missing or unreadable file gives an empty key file (Exists() false).
    static KeyFile Read(const QString& path);

    bool Exists() const { return exists_; }
    // The raw value (escapes not undone) of `key` in `group`, nothing when the key is absent.
    std::optional<QString> Value(const QString& group, const QString& key) const;
    // Sets the value, appending the key to its group (and the group to the file) when needed.
    void SetValue(const QString& group, const QString& key, const QString& value);
    void RemoveKey(const QString& group, const QString& key);
    // The file's text, LF-ended lines, UTF-8.
    QByteArray Text() const;

    // Splits a list value ("a;b;") into its items; the inverse puts ";" after each item.
    static QStringList ListItems(const QString& value);
    static QString ListValue(const QStringList& items);

private:
    // Index of the key's line in `group`, or -1; `groupEnd` receives the index after the group's
    // last line (-1 when the group does not exist).
    int Find(const QString& group, const QString& key, int* groupEnd = nullptr) const;

    QStringList lines_;
    bool exists_ = false;
};
