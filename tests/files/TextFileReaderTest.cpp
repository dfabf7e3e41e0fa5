#include "base/TextFileReader.h"

#include "base/AtomicFile.h"
#include "base/FileName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteBytes(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

QStringList ReadAll(const QString& path) {
    TextFileReader reader(path);
    QStringList lines;
    QString line;
    while (reader.ReadLine(line))
        lines << line;
    EXPECT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.AtEnd());
    return lines;
}

} // namespace

TEST(TextFileReader, LineEndsAndTheLastLine) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},                 // no line end after the last line
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}}, // empty lines stay, a final line end adds none
        {"a\r\r\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBF"
         "first\r\nsecond",
         {"first", "second"}}, // a byte-order mark is no part of the text
        {"\xC2\xBB M\xC3\xBCsik\r\n", {QString::fromUtf8("» Müsik")}},
        {"", {}},
        {"\n", {""}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(WriteBytes(dir, c.bytes)), c.lines) << c.bytes.toStdString();
}

TEST(TextFileReader, LinesAcrossReadChunks) {
    // A CR that ends one read chunk and the LF that starts the next are one line end; a line of the
    // longest length read (several chunks) comes back whole.
    QTemporaryDir dir;
    const QByteArray first(256 * 1024 - 1, 'x');
    const QByteArray huge(TextFileReader::MaxLineBytes, 'y');
    const QStringList lines = ReadAll(WriteBytes(dir, first + "\r\nsecond\r\n" + huge));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), first.size());
    EXPECT_EQ(lines[1], QStringLiteral("second"));
    EXPECT_EQ(lines[2].size(), huge.size());
}

TEST(TextFileReader, AnOverlongLineComesBackCutAndTheNextLineFollows) {
    // Lines beyond the longest length read are cut to it, wherever their end falls against the
    // read chunks; what follows them is read as usual.
    constexpr qsizetype max = TextFileReader::MaxLineBytes;
    constexpr qsizetype chunk = 256 * 1024;
    struct Case {
        qsizetype length;
        QByteArray end;
    };
    const Case cases[] = {
        {max + 1, "\n"},         {max + 100, "\r\n"},
        {5 * chunk - 1, "\r\n"}, // the CR ends a read chunk, its LF starts the next
        {5 * chunk - 1, "\r"},   // a lone CR at the end of a chunk
        {3 * max, "\n"},         {40 * 1024 * 1024, "\r\n"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray bytes = "before\n";
        bytes += QByteArray(c.length, 'z');
        bytes += c.end + "after\r\n";
        const QStringList lines = ReadAll(WriteBytes(dir, bytes));
        ASSERT_EQ(lines.size(), 3) << c.length << " " << c.end.toHex().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("before"));
        EXPECT_EQ(lines[1].size(), max);
        EXPECT_EQ(lines[2], QStringLiteral("after")) << c.length << " " << c.end.toHex().toStdString();
    }
    // An overlong last line without a line end.
    const QStringList lines = ReadAll(WriteBytes(dir, "a\n" + QByteArray(2 * max, 'z')));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].size(), max);
}

TEST(TextFileReader, BinaryGarbageReadsAsLinesWithoutTrouble) {
    QTemporaryDir dir;
    QByteArray garbage;
    quint32 x = 12345;
    int separators = 0;
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        const char c = static_cast<char>(x >> 24);
        if (c == '\n') ++separators;
        garbage += c == '\r' ? 'r' : c;
    }
    garbage += 'z';
    EXPECT_EQ(ReadAll(WriteBytes(dir, garbage)).size(), separators + 1);
}

TEST(TextFileReader, AtEndTellsWhetherAnotherLineFollows) {
    QTemporaryDir dir;
    TextFileReader reader(WriteBytes(dir, "#3,2\r\n"));
    QString line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(TextFileReader, OnlyRegularFilesOpen) {
    QTemporaryDir dir;
    EXPECT_FALSE(TextFileReader(dir.path()).IsOpen());                              // a folder
    EXPECT_FALSE(TextFileReader(dir.filePath(QStringLiteral("missing"))).IsOpen()); // nothing there
    EXPECT_FALSE(TextFileReader(QStringLiteral("/dev/zero")).IsOpen());             // a device never ends
    EXPECT_FALSE(TextFileReader(QString()).IsOpen());
    TextFileReader empty(WriteBytes(dir, ""));
    EXPECT_TRUE(empty.IsOpen());
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(TextFileReader, BytesThatAreNotUtf8ComeBackExactly) {
    // File names are bytes; a name in an old 8-bit encoding (or damaged) must be written back to a
    // text file as the very bytes it was read as, and name the same file.
    const QByteArray cases[] = {
        "caf\xE9.mp3",                           // Latin-1
        "\xFF\xFE",                              // never UTF-8
        "\x80lead\xBF",                          // stray continuation bytes
        "\xC3",                                  // a sequence cut short at the end
        "\xE2\x82x",                             // cut short in the middle
        "\xC0\xAF",                              // overlong "/"
        "\xED\xA0\x80\xED\xB2\x80",              // surrogates written as UTF-8
        "\xF4\x90\x80\x80",                      // beyond U+10FFFF
        "ok \xF0\x9F\x8E\xB5 and \xE9 \xC3\xA9", // valid emoji and accent beside a stray byte
        "\xEF\xBB\xBFmid-line mark \xE9",        // a byte-order mark that is part of a name
    };
    QTemporaryDir dir;
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString name = DecodeFileName(bytes);
        EXPECT_EQ(EncodeFileName(name), bytes);
        EXPECT_EQ(DecodeFileName(EncodeFileName(name)), name);
        TextFileWriter out;
        out.WriteLine(name);
        out.WriteLine(QStringLiteral("next"));
        EXPECT_EQ(out.Bytes(), bytes + "\r\nnext\r\n");
        EXPECT_EQ(ReadAll(WriteBytes(dir, "x\r\n" + bytes + "\r\n")), (QStringList{"x", name}));
    }
    // Valid UTF-8 reads as it always did.
    const QByteArray valid = "\xC2\xBB M\xC3\xBCsik \xF0\x9F\x8E\xB5";
    EXPECT_EQ(DecodeFileName(valid), QString::fromUtf8(valid));
    EXPECT_EQ(EncodeFileName(QString::fromUtf8(valid)), valid);
}
