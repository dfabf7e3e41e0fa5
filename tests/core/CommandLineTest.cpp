/*
 * Checks the text rules that turn an executable name, a typed command line and an optional command
 * file into the player's settings. Tables of cases go through free functions that take and return
 * strings; the command file is fed either from memory or from a temporary folder, where pipes,
 * links and folders can stand in its place. The functions build on one another: ApplyCommandFile
 * rewrites the line that HasSwitch and CommandLineFile then search, so several tests chain them.
 */
#include "core/CommandLine.h"

#include "support/FifoWatch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CommandLineRules;

// The cut is at the last dot, and a name without one gets a dot appended, so a file name is made
// by adding just the extension. "velloria.x.bin" loses "bin" and keeps "velloria.x.". The case of
// the name is kept, which matters on a case-sensitive file system.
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

// Without the switch the base passed in comes back unchanged. The value gets a closing dot unless
// it already ends in one: "/srv/X/Y." stays as it is, while "MyBase" becomes "/opt/v/MyBase.".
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

// Some switches do not suppress the file: "/BASE=", "/MSG", "/PROMO", "/INFO" and "/NOPRESETS"
// leave it being read. Where both kinds meet, the forcing switch wins, so "/KIOSK /+" reads
// although "/KIOSK" alone would not.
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
// Runs the device overload on bytes in memory. The line is taken by value, so a table's text can
// be passed in and the changed copy returned. QBuffer ignores setData once it is open, hence the
// order.
QString Apply(QString commandLine, const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    ApplyCommandFile(commandLine, buffer);
    return commandLine;
}
} // namespace

// Items are trimmed, empty ones vanish without leaving a blank, and the rest are joined by single
// blanks. So ",,\r\n\r\n," gives an empty line, not a row of blanks. Whether the old line survives
// depends on "/CMD" in it.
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
    // The 4 extra characters are the joining blank and "/FS".
    EXPECT_EQ(Apply("", huge + ",/FS").size(), huge.size() + 4);
    static const char oddBytes[] = "\xff\xfe\x00\x01/FS\x80,/NOMSG";
    // The length is given because the third byte is zero: built from the bare pointer, the array
    // would end after two bytes. The 1 taken off is the literal's own terminator.
    const QByteArray odd(oddBytes, sizeof oddBytes - 1);
    const QString result = Apply("", odd);
    EXPECT_TRUE(result.endsWith("/NOMSG"));
    EXPECT_TRUE(result.contains("/FS"));
}

TEST(CommandFile, AMissingFileLeavesTheCommandLineUnchanged) {
    QTemporaryDir dir;
    QString commandLine = "list.m3u";
    // A false result and an untouched line go together, so a caller can carry on with what was
    // typed.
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

TEST(Switches, CountInSwitchWordsAndNeverInPaths) {
    // Every switch the player tests.
    const char* switches[] = {
        "/CD",
        "/DEFAULT",
        "/FAILSAVE",
        "/FLAT",
        "/FFLAT",
        "/FS",
        "/HIDETASK",
        "/KIOSK",
        "/LOCKED",
        "/KIOSKMSG",
        "/NOAUTOREFRESH",
        "/NOAUTOSETUP",
        "/NOCONSOLE",
        "/NOFAILSAVE",
        "/NOLOADLIST",
        "/NOLOADSETTINGS",
        "/NOMSG",
        "/NOPLMENU",
        "/NOQUIT",
        "/NOSAVELIST",
        "/NOSAVESETTINGS",
        "/NOSETUP",
        "/NOSPECTRUM",
        "/NOTASKMGR",
        "/NOVERWARN",
        "/SECURE",
        "/SHELL",
        "/SHUTDOWN",
        "/VISIBLE",
        "/VOLUME",
        "/CMD",
        "/+",
        "/#",
        "/MSG",
        "/PROMO",
        "/INFO",
        "/NOPRESETS",
        "/NOTASKMGR!",
        "/FLAT!",
    };
    for (const char* sw : switches) {
        const QLatin1String s(sw);
        // The switch's text as a folder name: /home/me/Default, /media/cdrom, "Kiosk Mix".
        const QString folder = s.front() + QString(s.mid(1)).left(1) + QString(s.mid(2)).toLower();
        // For "/KIOSK" the folder is "/Kiosk", so the switch's text stands, slash included, inside
        // a path: bare, quoted, as the start of a longer name, in both forms of "/BASE=" and after
        // a "-x" word. A match must therefore begin a word, not merely occur in the line.
        const QString paths[] = {
            "/home/me" + folder + "/list.m3u",         "\"/home/me" + folder + " Mix/list.m3u\"",
            "/media" + folder + "rom/songs/list.m3u",  "/BASE=/srv" + folder + "/velloria list.m3u",
            "/BASE=\"/srv/my files" + folder + "/v\"", "-x /home" + folder + "/a.m3u",
        };
        // The second check matters for folders named like a suppressing switch:
        // "/home/me/Kiosk/list.m3u" must not stop the command file from being read.
        for (const QString& line : paths) {
            EXPECT_FALSE(HasSwitch(line, s)) << sw << " in " << line.toStdString();
            EXPECT_TRUE(ReadsCommandFile(line)) << line.toStdString();
        }
        // In the last two lines something else comes first. With "/home/me/Kiosk/list.m3u /KIOSK"
        // the search has to go on after the useless hit in the path and find the real word behind
        // it.
        const QString given[] = {
            s,
            QString(s).toLower(),
            s + "X", // a longer switch word holds it: "/KIOSKMSG" gives "/KIOSK"
            "/home/me" + folder + "/list.m3u " + s,
            "\"/home/me/my list.m3u\" " + s + " /FS",
        };
        for (const QString& line : given)
            EXPECT_TRUE(HasSwitch(line, s)) << sw << " in " << line.toStdString();
    }
    // "/BASE=" itself counts only as a word of its own.
    EXPECT_EQ(ApplyBaseSwitch("/opt/v/velloria.", "/home/me/base=x/list.m3u", "/opt/v/"), "/opt/v/velloria.");
    // Three results are possible: the character glued to the switch, the blank before the next
    // word, or a null character when the switch ends the line. The "3" of the folder "promo3" must
    // not be picked up.
    EXPECT_EQ(CharAfterSwitch("/home/promo3/a.m3u /PROMO7", QLatin1String("/PROMO")), u'7');
    EXPECT_EQ(CharAfterSwitch("/INFO /home/promo3", QLatin1String("/INFO")), u' ');
    EXPECT_TRUE(CharAfterSwitch("/home/promo3 /INFO", QLatin1String("/INFO")).isNull());
}

// Joining drops an item's quotes, so "/home/me/Kiosk Mix/list.m3u" lies in the line with a bare
// blank. "/Kiosk" still begins in the middle of a word and does not count, whereas "/noquit" does,
// whatever its case.
TEST(Switches, CommandFileItemsAreSwitchWordsOrPathsAsWell) {
    QBuffer file;
    file.setData("\"/home/me/Kiosk Mix/list.m3u\",/media/cdrom/a.m3u\r\n/noquit\r\n");
    file.open(QIODevice::ReadOnly);
    QString commandLine = "/+";
    ApplyCommandFile(commandLine, file);
    EXPECT_FALSE(HasSwitch(commandLine, QLatin1String("/KIOSK")));
    EXPECT_FALSE(HasSwitch(commandLine, QLatin1String("/CD")));
    EXPECT_TRUE(HasSwitch(commandLine, QLatin1String("/NOQUIT")));
}

TEST(CommandFile, OnlyARegularFileOfAtMostAMegabyteIsRead) {
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    // The lambda must return void, because a failing ASSERT_TRUE returns without a value.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The blanks plus the four bytes of "/FS\n" make exactly the limit; the next file is one byte
    // longer and is refused. As blanks are trimmed, the accepted file yields just "/FS".
    write("fits", QByteArray(MaxCommandFileBytes - 4, ' ') + "/FS\n");
    write("too big", QByteArray(MaxCommandFileBytes - 3, ' ') + "/FS\n");
    // Opening a pipe for reading waits for a writer, and "/dev/zero" never ends. Links are judged
    // by what they lead to: the one to "fits" is read, the one to the device is not.
    ASSERT_EQ(mkfifo(path("fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero")));
    ASSERT_TRUE(QFile::link(path("fits"), path("link to fits")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        const char* name;
        bool read;
    } cases[] = {
        {"fits", true},  {"link to fits", true}, {"too big", false},
        {"fifo", false}, {"zero", false},        {"folder", false},
    };
    for (const Case& c : cases) {
        QString commandLine = "list.m3u";
        EXPECT_EQ(ApplyCommandFile(commandLine, path(c.name)), c.read) << c.name;
        EXPECT_EQ(commandLine, c.read ? "/FS" : "list.m3u") << c.name;
    }
}

TEST(CommandFile, AHundredThousandItemsMakeTheCommandLineInOnePass) {
    // Each item once joined the whole line read so far: a file this long took minutes.
    QByteArray file;
    QString expected = "/CMD";
    for (int i = 0; i < 100000; ++i) {
        // Even items end in a comma and a blank, odd ones are quoted and end their line: /X0,
        // "/X1" and then /X2, "/X3". The blank before an opening quote must not stop it from being
        // seen as a quote.
        const QByteArray item = "/X" + QByteArray::number(i);
        file += (i % 2 ? "\"" + item + "\"\r\n" : item + ", ");
        expected += u' ' + QString::fromLatin1(item);
    }
    file += "list.m3u\r\n";
    expected += QStringLiteral(" list.m3u");
    const QString commandLine = Apply("/CMD", file);
    EXPECT_EQ(commandLine, expected);
    EXPECT_TRUE(HasSwitch(commandLine, QLatin1String("/X99999")));
    EXPECT_EQ(CommandLineFile(commandLine), "list.m3u");
}

// A leading slash does not settle the matter: "/FS" is skipped, "/home/me/list.m3u" is taken, and
// "/BASE=/srv/x" is skipped although its value is a path. An unterminated quote yields no file
// here, whereas ApplyBaseSwitch takes such a value to the end.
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

// The quotes carry the argument's borders through the joined line, so CommandLineFile gets the
// name back whole. "/FS" has no blank and stays bare.
TEST(CommandLineFile, ArgumentsWithBlanksAreQuotedWhenJoined) {
    const QString joined = JoinArguments({"/FS", "/home/me/my list.m3u"});
    EXPECT_EQ(joined, "/FS \"/home/me/my list.m3u\"");
    EXPECT_EQ(CommandLineFile(joined), "/home/me/my list.m3u");
}

// A folder the user can write to (an installation into ~/.local, or one by root) keeps no files:
// only a copy marked "portable" does. Finding the place creates nothing.
TEST(BasePath, FilesLiveBesideTheExecutableOnlyInACopyMarkedPortable) {
    QTemporaryDir app, config;
    // Points the configuration folder at a temporary one, so the result does not depend on the
    // user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(FilesFolder(app.path()), config.path() + "/velloria");
    EXPECT_FALSE(QFileInfo::exists(config.path() + "/velloria"));
    // The marker is left empty: its presence is enough.
    QFile marker(app.filePath("portable"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(FilesFolder(app.path()), app.path());
    // A relative XDG_CONFIG_HOME counts as unset.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    // Asks about the other temporary folder, because the first now holds the marker and would be
    // returned itself.
    EXPECT_EQ(FilesFolder(config.path()), QDir::homePath() + "/.config/velloria");
    qunsetenv("XDG_CONFIG_HOME");
}
