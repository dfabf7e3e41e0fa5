#include "core/TextFileReader.h"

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
