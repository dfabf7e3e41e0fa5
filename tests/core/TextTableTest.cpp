#include "core/TextTable.h"

#include <gtest/gtest.h>

TEST(TextTable, LooksUpTextsByNumber) {
    EXPECT_EQ(Text(0), "Velloria");
    EXPECT_EQ(Text(99999), "");
}

TEST(TextTable, AccessKeyMarksAreRemovedButADoubledOneStays) {
    EXPECT_EQ(WithoutAccessKey("L&oad playlist"), "Load playlist");
    EXPECT_EQ(WithoutAccessKey("Rock && Roll"), "Rock & Roll");
}
