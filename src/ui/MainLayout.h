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
    // Widens (and heightens) the control strip's boxes where the window's font needs more than
    // their designed 20 x 17 pixels, and moves the boxes after them along.
    void FitControlStrip();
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

private:
    Player& p_;
};
