// Reads the player's text files line by line: UTF-8 (bytes that are not UTF-8 are kept as file
// names keep them, see FileName.h), lines ended by CR LF, LF or a lone CR, a leading byte-order
// mark skipped. Memory use follows the longest line, not the file size, and a line longer than
// MaxLineBytes comes back cut to that length (the rest of it is skipped).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class TextFileReader {
public:
    // Opens `path` for reading. Only regular files open (OpenRegularFile): a folder, a pipe or a
    // device would never end (or never start) like a text file does.
    explicit TextFileReader(const QString& path);

    // A path is at most 4096 bytes and a settings or key line far shorter: no file the player writes,
    // nor one a person edits, comes near this. It keeps a damaged or hostile file (one line of
    // hundreds of megabytes) from taking memory in proportion.
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;

    bool IsOpen() const { return open_; }
    // The file holds no bytes at all.
    bool IsEmpty() const;
    // The next line without its line end. False at the end of the file or when reading fails
    // (Failed() tells which).
    bool ReadLine(QString& line);
    // No further line follows (the end of the file, or a read error).
    bool AtEnd();
    bool Failed() const { return failed_; }

private:
    // Reads the next chunk into the buffer; false at the end of the file or on an error.
    bool Fill();
    // Drops the buffered bytes and reads on past the next line end.
    void SkipRestOfLine();

    QFile file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool open_ = false;
    bool eof_ = false;
    bool failed_ = false;
    bool started_ = false;
};
