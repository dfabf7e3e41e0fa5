// libFuzzer target: the settings file's lines without a player: the text reader's lines, each
// parsed, looked up in the settings table and its value read; then the table walk, every row's
// value read from the line as if the line were that row's, and stored into a Settings.
#include "FuzzHarness.h"
#include "base/TextFileReader.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsTable.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlayer files; // for its scratch folder only
    TextFileReader file(files.Write(QStringLiteral("velloria.ini"), FuzzBytes(data, size)));
    Settings settings;
    QString text;
    while (file.ReadLine(text)) {
        const SettingsLine line = ParseSettingsLine(text);
        if (const SettingRow* row = FindSetting(line.key)) {
            if (const auto value = ReadSettingValue(*row, line)) StoreSettingValue(*row, settings, *value);
        }
        for (const SettingRow& row : SettingsTable()) {
            if (!row.place) continue;
            const auto value = ReadSettingValue(row, line);
            if (!value) continue;
            StoreSettingValue(row, settings, *value);
            // What is stored reads back as stored.
            if (CurrentSettingValue(row, settings) != *value) {
                std::fprintf(stderr, "%s does not read back as stored\n", row.key);
                std::abort();
            }
        }
    }
    return 0;
}
