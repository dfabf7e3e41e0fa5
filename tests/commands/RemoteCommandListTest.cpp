// The README and the user guide shown by the help viewer list every command that other programs
// may send; the lists must say what the player really accepts, so they are checked against the
// command table row by row.
#include "core/CommandTable.h"
#include "ui/ReadmeTopics.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList ReadmeCommandRows() {
    QFile readme(QStringLiteral(VELLORIA_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression row(QStringLiteral(R"(^\s*\| (\d+(?:\.\.\d+)?) \| (.+) \|\s*$)"));
    QStringList rows;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch()) rows << m.captured(1) + QStringLiteral(" ") + m.captured(2);
    }
    return rows;
}

// The command rows of the guide's "Remote commands" topic ("  204        next song" once the topic
// has dropped the two blanks that make a text line).
QStringList GuideCommandRows() {
    const Readme guide = ReadReadme(QStringLiteral(VELLORIA_SOURCE_DIR "/resources/velloria.txt"), false);
    static const QRegularExpression row(QStringLiteral(R"(^  (\d+(?:\.\.\d+)?) +(.+)$)"));
    // A row too long for the viewer goes on in the next line, indented below its text.
    static const QRegularExpression more(QStringLiteral(R"(^ {5,}(\S.*)$)"));
    QStringList rows;
    for (const ReadmeTopic& topic : guide.topics) {
        if (topic.title != QLatin1String("Remote commands")) continue;
        for (const QString& line : topic.text.split(QStringLiteral("\r\n"))) {
            const QRegularExpressionMatch m = row.match(line);
            const QRegularExpressionMatch rest = more.match(line);
            if (m.hasMatch())
                rows << m.captured(1) + QStringLiteral(" ") + m.captured(2);
            else if (rest.hasMatch() && !rows.isEmpty())
                rows.last() += QStringLiteral(" ") + rest.captured(1);
        }
    }
    return rows;
}

QStringList RemoteCommandRows() {
    QStringList expected;
    for (const CommandRow& r : CommandTable()) {
        if (!r.remote) continue;
        const QString number =
            r.from == r.to ? QString::number(r.from) : QStringLiteral("%1..%2").arg(r.from).arg(r.to);
        expected << number + QStringLiteral(" ") + QString::fromUtf8(r.name);
    }
    return expected;
}

} // namespace

TEST(RemoteCommandList, ReadmeAndGuideListExactlyTheRemoteCommands) {
    const QStringList expected = RemoteCommandRows();
    EXPECT_EQ(ReadmeCommandRows(), expected) << "README rows should read:\n"
                                             << expected.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(GuideCommandRows(), expected) << "the guide's rows should read:\n"
                                            << expected.join(QLatin1Char('\n')).toStdString();
}

// What goes wider than an int is not a command of the table, whatever its low bits say.
TEST(RemoteCommandList, NumbersWiderThanAnIntAreNoCommands) {
    EXPECT_TRUE(IsRemoteCommand(204));
    EXPECT_FALSE(IsRemoteCommand(0x1'0000'00CCLL)); // 204 in the low 32 bits is not 204
}
