// The one settings table drives the writer and both readers: whatever the writer puts down, the
// readers take back unchanged, for every setting and not only the defaults.
#include "settings/SettingsTable.h"

#include "base/AtomicFile.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A value other than the default that the setting accepts.
SettingValue OtherValue(const SettingRow& row, const Settings& defaults) {
    // Switches are flipped. The text is eight characters long, so reading it back neither fills it
    // up nor cuts it. Numbers take the lower bound unless they already sit on it or there is none
    // (INT_MIN); then they move by one, downwards only at the upper bound. A 0 in a range of 0 to
    // 4 gives 1. The range must hold at least two values.
    const SettingValue now = CurrentSettingValue(row, defaults);
    if (const bool* on = std::get_if<bool>(&now)) return !*on;
    if (std::holds_alternative<QString>(now)) return QStringLiteral("10101011");
    const int number = std::get<int>(now);
    if (number != row.low && row.low != INT_MIN) return row.low;
    return number < row.high ? number + 1 : number - 1;
}

} // namespace

TEST(SettingsTable, EveryValueWrittenIsReadBack) {
    const Settings defaults;
    Settings changed;
    // Rows without a place have no stored value to change or compare, so they are left out here
    // and in the final loop.
    for (const SettingRow& row : SettingsTable())
        if (row.place) StoreSettingValue(row, changed, OtherValue(row, defaults));

    TextFileWriter out;
    // The first argument is true because with false a changed sound output would bring a FailSave
    // line with it.
    WriteSettingsText(out, changed, SettingsWrite{true, QStringLiteral("x"), QString(), false});
    Settings read;
    QStringList keys;
    for (const QString& line :
         QString::fromUtf8(out.Bytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const SettingsLine parsed = ParseSettingsLine(line);
        const SettingRow* row = FindSetting(parsed.key);
        // This has to stop the test, as the row is dereferenced right after.
        ASSERT_NE(row, nullptr) << line.toStdString();
        keys << QLatin1String(row->key);
        if (const std::optional<SettingValue> value = ReadSettingValue(*row, parsed))
            StoreSettingValue(*row, read, *value);
    }
    for (const SettingRow& row : SettingsTable()) {
        if (!row.place) continue;
        EXPECT_TRUE(keys.contains(QLatin1String(row.key))) << row.key;
        EXPECT_TRUE(CurrentSettingValue(row, read) == CurrentSettingValue(row, changed)) << row.key;
        // Guards the test itself: if OtherValue returned the default, a value that was never read
        // back would still pass the comparison above.
        EXPECT_FALSE(CurrentSettingValue(row, read) == CurrentSettingValue(row, defaults)) << row.key;
    }
}

TEST(SettingsTable, KeysAreFoundWithoutRegardToCase) {
    ASSERT_NE(FindSetting(u"VOLUME"), nullptr);
    // The key comes back in the table's own spelling, not as it was asked for.
    EXPECT_STREQ(FindSetting(u"volume")->key, "Volume");
    // Blanks are not trimmed from a key.
    EXPECT_EQ(FindSetting(u"VOLUME "), nullptr);
    EXPECT_EQ(FindSetting(u""), nullptr);
}
