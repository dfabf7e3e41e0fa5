// CD tracks by name: what the playlist file and a scan of a drive's folder name a track, read and
// built in one place.
#include "base/CdTrackPath.h"

#include <gtest/gtest.h>

// The drive letter may come in either case and is returned in upper case: "e:/track7.CDA" gives
// drive E, track 7. The slash after the colon is required, and nothing may follow the extension.
TEST(CdTrackPath, ReadsTracksInADrivesFolderOnly) {
    const struct {
        const char* path;
        char drive;
        int track; // 0: not a track
    } cases[] = {
        {"D:/Track07.cda", 'D', 7},
        {"e:/track7.CDA", 'E', 7},
        {"Z:/TRACK123.cda", 'Z', 123},
        {"D:/Track99999.cda", 'D', 99999},
        {"D:/Track100000.cda", 0, 0},
        {"D:/Track00.cda", 0, 0},
        {"D:/Track.cda", 0, 0},
        {"D:/Track+7.cda", 0, 0},
        {"D:/Track07.cda.mp3", 0, 0},
        {"D:/sub/Track07.cda", 0, 0},
        {"D:Track07.cda", 0, 0},
        {"/music/Track07.cda", 0, 0},
        {"1:/Track07.cda", 0, 0},
        {"\u00c9:/Track07.cda", 0, 0},
        {"D:", 0, 0},
        {"D:/", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<CdTrackPath> cd = CdTrackPath::Parse(QString::fromUtf8(c.path));
        // Zero can mark a refused path because Parse accepts no track 0: "Track00" is itself among
        // the refused names.
        if (c.track == 0) {
            EXPECT_FALSE(cd) << c.path;
            continue;
        }
        // Stops here on an empty result, which the next line would dereference.
        ASSERT_TRUE(cd) << c.path;
        EXPECT_EQ(*cd, (CdTrackPath{c.drive, c.track})) << c.path;
    }
}

TEST(CdTrackPath, BuildsTheNamesItReads) {
    EXPECT_EQ(CdTrackPath::FileName(7), "Track07.cda");
    EXPECT_EQ(CdTrackPath::FileName(123), "Track123.cda");
    // The numbers lie on both sides of the padding: one digit gains a leading zero, as in
    // "Track07", and longer numbers keep their own digits.
    for (int track : {1, 9, 10, 99, 100, 99999}) {
        const CdTrackPath cd{'D', track};
        EXPECT_EQ(CdTrackPath::Parse(cd.Path()), cd) << track;
    }
    EXPECT_EQ((CdTrackPath{'F', 3}.Path()), "F:/Track03.cda");
}

TEST(CdTrackPath, DrivesAndTheirFolders) {
    const struct {
        const char* path;
        char drive;
        bool folder;
    } cases[] = {{"D:", 'D', true}, {"d:", 'D', true}, {"D:/", 'D', false}, {"D:/Track01.cda", 'D', false},
                 {"D:x", 0, false}, {"/D:", 0, false}, {"1:", 0, false},    {"\u00c9:", 0, false},
                 {"", 0, false}};
    for (const auto& c : cases) {
        // DriveOf gives 0 where no drive is named. "D:/" still belongs to drive D, but only the
        // bare "D:" counts as its folder.
        EXPECT_EQ(CdTrackPath::DriveOf(QString::fromUtf8(c.path)), c.drive) << c.path;
        EXPECT_EQ(CdTrackPath::IsDriveFolder(QString::fromUtf8(c.path)), c.folder) << c.path;
    }
}
