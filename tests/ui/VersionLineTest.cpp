// The info window's version line for release and beta versions.
#include "ui/VersionLine.h"

#include <gtest/gtest.h>

// Minor 0 is shown as 00 and 2 as 02, while 15 stays as it is. Revision 24 adds the beta suffix,
// revision 0 leaves it off.
TEST(VersionLineTest, MinorVersionHasTwoDigitsAndABetaShowsItsRevision) {
    struct Case {
        int major, minor, revision;
        const char* shown;
    } cases[] = {{1, 0, 24, "Velloria Version 1.00 [beta 24]"},
                 {1, 2, 0, "Velloria Version 1.02"},
                 {2, 15, 0, "Velloria Version 2.15"}};
    for (const Case& c : cases)
        EXPECT_EQ(VersionLine(c.major, c.minor, c.revision), QLatin1String(c.shown)) << c.shown;
}
