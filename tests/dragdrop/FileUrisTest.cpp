// The uri-lists of drag and drop: what a file manager hands over becomes the player's file names,
// byte for byte, and the player's file names go out the same way.
#include "playlist/FileUris.h"

#include "base/FileName.h"
#include "support/QtPrinters.h"

#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

// Checks the uri-list reader and writer against fixed bytes and against each other. Each case
// pairs a raw list with the file names expected from it, in order, and its name becomes the end of
// a test's name, so it must be unique and hold only letters, digits or underscores. A line that
// names no local file is dropped without spoiling its neighbours.
struct UriCase {
    const char* name;
    QByteArray list;
    QStringList files;
};

class FilesOfUriListTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(FilesOfUriListTest, NamesTheLocalFiles) {
    EXPECT_EQ(FilesOfUriList(GetParam().list), GetParam().files);
}

const QString Latin1Name = DecodeFileName("/m/caf\xe9.mp3"); // not UTF-8: the byte survives

INSTANTIATE_TEST_SUITE_P(
    Lists, FilesOfUriListTest,
    ::testing::Values(
        UriCase{"CrLfLinesInOrder", "file:///m/b.mp3\r\nfile:///m/a.ogg\r\n", {"/m/b.mp3", "/m/a.ogg"}},
        UriCase{"LfLinesAndNoEnd", "file:///m/b.mp3\nfile:///m/a.ogg", {"/m/b.mp3", "/m/a.ogg"}},
        UriCase{"CommentsAndBlankLines", "# from the file manager\r\n\r\nfile:///m/a.ogg\r\n", {"/m/a.ogg"}},
        UriCase{"PercentEncodedUtf8",
                "file:///m/My%20Songs/%C3%A9t%C3%A9%20%23%3F.mp3",
                {"/m/My Songs/été #?.mp3"}},
        UriCase{"BytesThatAreNotUtf8", "file:///m/caf%E9.mp3", {Latin1Name}},
        UriCase{"Localhost", "file://localhost/m/a.mp3", {"/m/a.mp3"}},
        UriCase{"OneSlash", "file:/m/a.mp3", {"/m/a.mp3"}},
        UriCase{"SchemeInUpperCase", "FILE:///m/a.mp3", {"/m/a.mp3"}},
        UriCase{"QueryAndFragmentAreNoPartOfTheName",
                "file:///m/a.mp3?x=1\nfile:///m/b.mp3#t=3",
                {"/m/a.mp3", "/m/b.mp3"}},
        UriCase{"OtherHostsAndSchemesAreLeftOut",
                "file://faraway.example/m/a.mp3\r\nhttp://example.org/b.mp3\r\nsmb://nas/c.mp3\r\n",
                {}},
        UriCase{"NoPathOrANul", "file://\r\nfile:relative.mp3\r\nfile:///m/a%00b.mp3\r\n", {}},
        UriCase{"PlainTextIsNoList", "just some text\r\n/m/a.mp3\r\n", {}}),
    [](const ::testing::TestParamInfo<UriCase>& info) { return std::string(info.param.name); });

TEST(FileUrisTest, ThisMachinesNameCountsAsLocal) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    if (host.isEmpty()) GTEST_SKIP() << "the machine has no host name";
    EXPECT_EQ(FilesOfUriList("file://" + host + "/m/a.mp3"), QStringList{"/m/a.mp3"});
}

TEST(FileUrisTest, FileNamesGoOutEncodedAndComeBackExactly) {
    const QStringList paths{"/m/My Songs/été #1?.mp3", Latin1Name, "/m/100%.wav", "/m/a+b&c.ogg"};
    const QByteArray list = UriListOf(paths);
    // Slashes stay as separators, while # and ? must be escaped: bare, they would end the path as
    // a fragment or a query when the list is read back.
    EXPECT_EQ(list.left(list.indexOf("\r\n")), "file:///m/My%20Songs/%C3%A9t%C3%A9%20%231%3F.mp3");
    // The percent sign itself becomes %25, or a reader could take it for the start of an escape.
    // The last line ends in CR LF like the others.
    EXPECT_TRUE(list.endsWith("mp3\r\nfile:///m/100%25.wav\r\nfile:///m/a%2Bb%26c.ogg\r\n"));
    // This also covers Latin1Name, whose encoded line is not spelled out above.
    EXPECT_EQ(FilesOfUriList(list), paths);
    // A CD track names no file of this system and stays out of the list.
    EXPECT_EQ(UriListOf({"D:/Track01.cda", "D:/"}), QByteArray());
}

} // namespace
