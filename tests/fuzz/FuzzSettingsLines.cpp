// libFuzzer target: the settings file's lines without a player or a file (fuzz_playlist_reader
// covers the text reader): each line parsed, looked up in the settings table and its value stored;
// then the table walk that writes the settings file, whose text must read back to the same settings.
#include "FuzzHarness.h"
#include "base/AtomicFile.h"
#include "base/FileName.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsText.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Apply(const QString& text, Settings& settings) {
    const SettingsLine line = ParseSettingsLine(text);
    const SettingRow* row = FindSetting(line.key);
    if (!row || !row->place) return;
    if (const auto value = ReadSettingValue(*row, line)) StoreSettingValue(*row, settings, *value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings read;
    const QByteArray bytes = FuzzBytes(data, size);
    for (const QByteArray& line : bytes.split('\n'))
        Apply(DecodeFileName(line.endsWith('\r') ? line.chopped(1) : line), read);

    TextFileWriter out;
    WriteSettingsText(out, read, SettingsWrite{true, QString(), QString(), false});
    Settings again;
    for (const QByteArray& line : out.Bytes().split('\n'))
        Apply(DecodeFileName(line.endsWith('\r') ? line.chopped(1) : line), again);
    for (const SettingRow& row : SettingsTable()) {
        if (row.place && CurrentSettingValue(row, read) != CurrentSettingValue(row, again)) {
            std::fprintf(stderr, "%s does not read back as written\n", row.key);
            std::abort();
        }
    }
    return 0;
}
