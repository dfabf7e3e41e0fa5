// The main window's controls by name. The window keeps its design's control arrays (eLabel,
// eButton, ePic, ...) and each control's index in its array; these names say which control an
// index is, so nothing else in the code spells a control by its number. Places and sizes are in
// MainLayout.cpp.
#pragma once

// eLabel(0..9): the control strip's six labels that work as buttons, "Vol" and the repeat mode
// beside the volume bar, the directory line above the playlist and the title line in the panel.
enum LabelIndex : int {
    PreviousLabel = 0,   // "<<"
    PlayLabel = 1,       // ">"
    PauseLabel = 2,      // "|"
    StopLabel = 3,       // "[]"
    NextLabel = 4,       // ">>", marked while a song is queued
    EndSongLabel = 5,    // "|->"
    VolumeLabel = 6,     // "Vol", its tool tip the volume
    RepeatModeLabel = 7, // "1", "123" or "?": the repeat mode
    DirectoryLabel = 8,  // the header shown; a click lists the playlist's directories
    TitleLabel = 9,      // the song playing, with its time
};

// eButton(0..1): the "..." buttons at the ends of the directory line and the title line.
enum ButtonIndex : int {
    DirectoriesButton = 0, // lists the playlist's directories (eDropDown(0))
    HistoryButton = 1,     // lists the songs played before (eDropDown(1))
};

// eDropDown(0..1): the lists those buttons open.
enum DropDownIndex : int {
    DirectoriesList = 0,
    HistoryList = 1,
};

// ePic(0..3): the panel below the playlist that holds the strip, and the bars and the analyzer in it.
enum PicIndex : int {
    PanelPic = 0,
    PositionBar = 1,
    VolumeBar = 2, // shown while the volume changes
    AnalyzerPic = 3,
};

// ePicX(0): the state picture over the playlist (scanning, refreshing).
enum PicXIndex : int {
    StatePicture = 0,
};

// eImage(0..1): the format picture before the title and the timer's clock beside the volume.
enum ImageIndex : int {
    FormatImage = 0,
    TimerImage = 1,
};

// eText(0): the information box with the song's tags.
enum TextIndex : int {
    InfoText = 0,
};

// lPlayList(0): the playlist.
enum PlayListIndex : int {
    PlayListView = 0,
};
