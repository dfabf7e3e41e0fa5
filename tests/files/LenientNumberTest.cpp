/*
 * Pins down how LeadingNumber reads a number from the front of a text and how RoundedInt and
 * TruncatedInt turn a double into an optional 32-bit integer.
 */
#include "base/LenientNumber.h"

#include <QString>
#include <gtest/gtest.h>

TEST(LenientNumber, TheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks may precede the sign but not follow it: "  -70" gives -70, while " - 5" gives 0.
    const Case cases[] = {
        {"7", 7},    {"  -70", -70}, {"+5", 5},      {"\t12abc", 12}, {"2.5", 2.5},
        {".5", 0.5}, {"3.", 3},      {"1.2.3", 1.2}, {"", 0},         {"abc", 0},
        {"-", 0},    {" - 5", 0},    {"1 2", 1},     {"0007", 7},     {"-0", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(LenientNumber, RoundingHalvesToEvenAndTruncating) {
    EXPECT_EQ(RoundedInt(2.5), 2);
    EXPECT_EQ(RoundedInt(3.5), 4);
    EXPECT_EQ(RoundedInt(-2.5), -2);
    EXPECT_EQ(RoundedInt(2.6), 3);
    EXPECT_EQ(TruncatedInt(2.9), 2);
    EXPECT_EQ(TruncatedInt(-2.9), -2);
    EXPECT_EQ(RoundedInt(2147483647.0), 2147483647);
    // Numbers that do not fit 32 bits are no value at all (never an overflowed one).
    EXPECT_EQ(RoundedInt(2147483648.0), std::nullopt);
    EXPECT_EQ(TruncatedInt(-1e300), std::nullopt);
    // 400 nines exceed the largest double, about 1.8e308, and must still end as no value.
    EXPECT_EQ(RoundedInt(LeadingNumber(QString(400, u'9'))), std::nullopt);
}
