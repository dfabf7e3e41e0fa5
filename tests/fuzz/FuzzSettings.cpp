// libFuzzer target: the settings file read at start-up, and the same bytes applied as a preset to
// the running player.
#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzPlayer player;
    player.Reset();
    player.Write(QStringLiteral("velloria.ini"), FuzzBytes(data, size));
    player.p().settingsFile.ReadStartupSettings();
    player.Write(QStringLiteral("velloria.ps1"), FuzzBytes(data, size));
    player.p().settingsFile.LoadSettings(QStringLiteral("ps1"));
    return 0;
}
