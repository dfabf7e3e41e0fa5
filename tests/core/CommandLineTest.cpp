#include "core/CommandLine.h"

#include "support/FifoWatch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace CommandLineRules;

TEST(BasePath, KeepsTheNameUpToItsLastDot) {
    struct Case {
        const char *folder, *exe, *base;
    } cases[] = {
        {"/opt/velloria", "velloria", "/opt/velloria/velloria."},
        {"/opt/velloria", "Velloria.x", "/opt/velloria/Velloria."},
        {"/opt/velloria", "velloria.x.bin", "/opt/velloria/velloria.x."},
        {"/", "Velloria.x.exe", "/Velloria.x."}, // the root gets no second "/"
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasePathFor(c.folder, c.exe), c.base) << c.exe;
}

TEST(BasePath, BaseSwitchReplacesItKeepingTheValuesCase) {
    const QString base = "/opt/v/velloria.", app = "/opt/v/";
    struct Case {
        const char *commandLine, *base;
    } cases[] = {
        {"/FS", "/opt/v/velloria."},
        {"/base=MyBase", "/opt/v/MyBase."},                    // relative: inside the application folder
        {"/BASE=/srv/X/Y. /FS", "/srv/X/Y."},                  // absolute, ends at the blank
        {"/BASE=\"/srv/my files/P\" /FS", "/srv/my files/P."}, // quoted: blanks allowed
        {"/BASE=\"/srv/unterminated", "/srv/unterminated."},   // no closing quote: to the end
        {"list.m3u /Base=  /srv/trimmed", "/srv/trimmed."},    // the value is trimmed first
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyBaseSwitch(base, c.commandLine, app), c.base) << c.commandLine;
}

TEST(CommandFile, IsReadUnlessOneOfTheThirtySwitchesIsGiven) {
    struct Case {
        const char* commandLine;
        bool reads;
    } cases[] = {
        {"", true},          {"/HOME/ME/LIST.M3U", true}, {"/BASE=X /MSG /PROMO /INFO /NOPRESETS", true},
        {"/FS", false},      {"/KIOSKMSG", false},        {"/NOCONSOLE", false},
        {"/VOLUME", false},  {"/FS /CMD", true}, // "/CMD", "/+" and "/#" always read it
        {"/KIOSK /+", true}, {"/KIOSK /#", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadsCommandFile(c.commandLine), c.reads) << c.commandLine;
}

namespace {
QString Apply(QString commandLine, const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    ApplyCommandFile(commandLine, buffer);
    return commandLine;
}
} // namespace

TEST(CommandFile, ItemsAreSeparatedByCommasAndLineEnds) {
    struct Case {
        const char* commandLine;
        QByteArray file;
        const char* result;
    } cases[] = {
        {"", "\"/FS\",/NOMSG\r\n", "/FS /NOMSG"},
        {"list.m3u", "  /FS  ,  /VISIBLE \n/NOQUIT", "/FS /VISIBLE /NOQUIT"}, // replaced
        {"list.m3u /CMD", "/FS", "list.m3u /CMD /FS"},                        // extended
        {"", "\"/BASE=a, b\",/FS", "/BASE=a, b /FS"},                         // a quoted item keeps its comma
        {"", "\"/FS\" ignored,/NOMSG", "/FS /NOMSG"},      // text after the closing quote is dropped
        {"", "\"/unterminated\n/FS", "/unterminated /FS"}, // an open quote ends with its line
        {"", ",,\r\n\r\n,", ""},
        {"", "/nofailsave", "/nofailsave"}, // stored as written; switch tests upper-case it
    };
    for (const Case& c : cases)
        EXPECT_EQ(Apply(c.commandLine, c.file), c.result) << c.file.constData();
}

TEST(CommandFile, HugeItemsAndOddBytesAreTakenWithoutHarm) {
    const QByteArray huge(2 * 1024 * 1024, 'x');
    EXPECT_EQ(Apply("", huge + ",/FS").size(), huge.size() + 4);
    static const char oddBytes[] = "\xff\xfe\x00\x01/FS\x80,/NOMSG";
    const QByteArray odd(oddBytes, sizeof oddBytes - 1);
    const QString result = Apply("", odd);
    EXPECT_TRUE(result.endsWith("/NOMSG"));
    EXPECT_TRUE(result.contains("/FS"));
}

TEST(CommandFile, AMissingFileLeavesTheCommandLineUnchanged) {
    QTemporaryDir dir;
    QString commandLine = "list.m3u";
    EXPECT_FALSE(ApplyCommandFile(commandLine, dir.filePath("velloria.CMD")));
    EXPECT_EQ(commandLine, "list.m3u");
    // A folder in its place cannot be read either.
    QDir(dir.path()).mkdir("velloria.CMD");
    EXPECT_FALSE(ApplyCommandFile(commandLine, dir.filePath("velloria.CMD")));
    EXPECT_EQ(commandLine, "list.m3u");
    // Nor a pipe, which is never opened (start-up would wait for a writer).
    FifoWatch pipe(dir.filePath("pipe.CMD"));
    ASSERT_TRUE(pipe.Created());
    EXPECT_FALSE(ApplyCommandFile(commandLine, dir.filePath("pipe.CMD")));
    EXPECT_EQ(commandLine, "list.m3u");
    EXPECT_EQ(pipe.ReadersSeen(), 0);
}

TEST(CommandLineFile, FindsTheFileArgument) {
    struct Case {
        const char *commandLine, *file;
    } cases[] = {
        {"", ""},
        {"list.m3u", "list.m3u"},
        {"/FS /home/me/list.m3u", "/home/me/list.m3u"},
        {"/home/me/list.m3u /FS", "/home/me/list.m3u"},
        {"-x /FS music/list.m3u /VISIBLE", "music/list.m3u"},
        {"/FS", ""},
        {"/FS /VISIBLE", ""},
        {"\"/home/me/my list.m3u\" /FS", "/home/me/my list.m3u"},
        {"/FS \"unterminated", ""},
        {"/BASE=/srv/x /FS list.m3u", "list.m3u"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineFile(c.commandLine), c.file) << c.commandLine;
}

TEST(CommandLineFile, ArgumentsWithBlanksAreQuotedWhenJoined) {
    const QString joined = JoinArguments({"/FS", "/home/me/my list.m3u"});
    EXPECT_EQ(joined, "/FS \"/home/me/my list.m3u\"");
    EXPECT_EQ(CommandLineFile(joined), "/home/me/my list.m3u");
}

TEST(BasePath, FilesLiveBesideTheExecutableOnlyWhenItsFolderIsWritable) {
    QTemporaryDir dir, config;
    EXPECT_EQ(FilesFolder(dir.path()), dir.path());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // A folder the player cannot write to (even root cannot write into a folder that is not there).
    EXPECT_EQ(FilesFolder(dir.filePath("gone")), config.path() + "/velloria");
    EXPECT_TRUE(QFileInfo(config.path() + "/velloria").isDir());
    qunsetenv("XDG_CONFIG_HOME");
}
