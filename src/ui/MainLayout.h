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
    // Stores the window's outer rectangle in the settings (WindowLeft..WindowHeight, whole twips).
    void StoreWindowRectangle();

    static constexpr int ClientWidth = 374; // designed inner size, pixels (5610 x 5910 twips)
    static constexpr int ClientHeight = 394;
    static constexpr int Margin = 8; // left edge of lPlayList

private:
    Player& p_;
};
