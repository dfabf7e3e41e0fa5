/*
 * Checks text lookup by number, where 99999 gives an empty text, the removal of access key marks
 * and the filling of numbered placeholders in a single pass.
 */
#include "base/TextTable.h"

#include <gtest/gtest.h>

TEST(TextTable, LooksUpTextsByNumber) {
    EXPECT_EQ(Text(0), "Velloria");
    EXPECT_EQ(Text(99999), "");
}

TEST(TextTable, AccessKeyMarksAreRemovedButADoubledOneStays) {
    EXPECT_EQ(WithoutAccessKey("L&oad playlist"), "Load playlist");
    EXPECT_EQ(WithoutAccessKey("Rock && Roll"), "Rock & Roll");
}

TEST(TextTable, NumberedPlaceholdersAreFilledOnceEach) {
    // A value that itself holds "$2" stays as it is.
    EXPECT_EQ(TextN(90, {"1", "$2", "128", "44.1", "Stereo"}), "MPG 1 Layer $2 - 128 KBps 44.1 KHz (Stereo)");
}
