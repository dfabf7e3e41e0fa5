// The main window's layout: the designed places of its controls and the rule that fits them to the
// window on every resize.
#pragma once

class Player;

class MainLayout {
public:
    explicit MainLayout(Player& player) : p_(player) {}

    // Puts every control at its designed place (pixels at 96 dpi).
    void SetDesignPlaces();
    // The layout rule, run on every resize and after changes of the panel height or of GetMP3Format.
    void Form_Resize();
    // The rule's placing of the controls for the window's inner size, whatever the window's state.
    void PlaceControls();
    // Fits the panel to the window's font: the control strip's boxes widen where their texts need
    // more than the designed 20 x 17 pixels (moving the boxes after them along), and the title row,
    // the strip and the information box grow taller where the font is taller than the design's,
    // pushing the rows below them down and the panel taller. The window's least inner width follows
    // the strip, so the analyzer beside it always lies inside the window.
    void FitToFont();
    // The panel's height for its arrangement (PanelHeight) with the rows the font made taller.
    int PanelPixels() const;
    // Top of the row below the position bar: where the information box moves when the strip is
    // hidden (kiosk mode).
    int RowBelowPosition() const;
    // Left edge of the analyzer in a window `clientWidth` pixels wide inside: midway between the
    // timer image and the right margin, never closer to the timer image than StripGap.
    int SpectrumLeft(int clientWidth) const;
    // Stores the window's outer rectangle in the settings (WindowLeft..WindowHeight, whole twips).
    void StoreWindowRectangle();

    static constexpr int ClientWidth = 374; // designed inner size, pixels (5610 x 5910 twips)
    static constexpr int ClientHeight = 394;
    static constexpr int Margin = 8; // left edge of lPlayList
    // The control strip's boxes eLabel(0)..eLabel(7) inside the panel: designed size and top.
    static constexpr int StripLabelWidth = 20;
    static constexpr int StripLabelHeight = 17;
    static constexpr int StripTop = 32;
    static constexpr int StripGap = 6; // between the timer image and the spectrum box
    static constexpr int TitleHeight = 18;

private:
    Player& p_;
    // Extra height the font needs over the design, pixels: the title row, the strip's row and the
    // information box (two lines of text).
    int titleGrowth_ = 0;
    int stripGrowth_ = 0;
    int infoGrowth_ = 0;
};
