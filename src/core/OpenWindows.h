// Which secondary windows are open. Each window sets its flag while it exists; the exit and the
// commands read them.
#pragma once

struct OpenWindows {
    bool SetupOpen = false;            // the settings dialog
    bool PresetManagerOpen = false;    // the preset manager
    bool HelpOpen = false;             // the help viewer
    bool InfoOpen = false;             // the info window
    bool AutoRefreshSetupOpen = false; // the autorefresh setup window
    bool CPListOpen = false;           // the custom playlist window
    bool ExportOpen = false;           // the export window
};
