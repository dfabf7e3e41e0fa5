/*
 * Turns menu clicks and bar positions into a level from 0 to 255, stores it, and passes it to the
 * engine call that fits the kind of song. The click and mouse handlers end in SetVolume, which
 * updates the setting, knob and check marks before the sound. While a fade runs, the level is left
 * to the fade, but the setting and the display still follow.
 */
#include "playback/VolumeControl.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

#include <algorithm>
#include <cmath>

namespace {
int RoundHalfEven(double v) {
    // nearbyint rounds halves to even in the default rounding mode: 25.5 becomes 26 and 76.5
    // becomes 76.
    return static_cast<int>(std::nearbyint(v));
}
} // namespace

int VolumeControl::TenthLevel(int k) {
    return RoundHalfEven(k * 25.5);
}

void VolumeControl::SetVolume(int level, bool updateState) {
    Settings& st = p_.settings;
    WindowState& w = p_.window;
    if (updateState) {
        st.Volume = level;
        const int inner = w.Get(Control::ePic, VolumeBar).Place.width();
        w.SetValue(Control::ePic, VolumeBar,
                   RoundHalfEven(static_cast<double>(inner - KnobWidth) * st.Volume) / 255);
        // The old check marks must go before VolumeStep changes, since it records which items
        // carry them. Tenths start at item 3 in the control menu: step 5 checks item 8 there and
        // item 5 in mIVolume.
        w.SetMenuChecked(QStringLiteral("mCVolume"), VolumeStep + 3, false);
        w.SetMenuChecked(QStringLiteral("mIVolume"), VolumeStep, false);
        VolumeStep = RoundHalfEven(st.Volume / 25.5);
        w.SetMenuChecked(QStringLiteral("mCVolume"), VolumeStep + 3, true);
        w.SetMenuChecked(QStringLiteral("mIVolume"), VolumeStep, true);
        w.SetMenuEnabled(QStringLiteral("mCVolume"), 0, st.Volume != 255);
        w.SetMenuEnabled(QStringLiteral("mCVolume"), 1, st.Volume != 0);
    }
    if (!p_.guards.FadeBusy) SetSongLevel(level);
    // The percentage comes from the stored setting, not from `level`: a setting of 26 shows as 10.
    w.SetToolTip(Control::eLabel, VolumeLabel,
                 Text(390, QString::number(RoundHalfEven(st.Volume * 100 / 255.0))));
}

void VolumeControl::SetSongLevel(int level) {
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    const PlayState& s = p_.play;
    switch (s.SongKind) {
    case StreamKind:
        engine->FSOUND_SetVolume(s.StreamChannels[s.ChannelSlot], level);
        break;
    case ModuleKind:
        engine->FMUSIC_SetMasterVolume(s.SongHandle, level);
        break;
    case CdKind:
        engine->FSOUND_CD_SetVolume(s.CdDrive, level);
        break;
    default:
        break;
    }
}

void VolumeControl::SetPreviousSongLevel(int level) {
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    const PlayState& s = p_.play;
    switch (s.PrevKind) {
    case StreamKind:
        // Current and previous streams use slots 0 and 1 in turn, so 1 minus the current slot is
        // the old song's channel.
        engine->FSOUND_SetVolume(s.StreamChannels[1 - s.ChannelSlot], level);
        break;
    case ModuleKind:
        engine->FMUSIC_SetMasterVolume(s.PrevHandle, level);
        break;
    case CdKind:
        engine->FSOUND_CD_SetVolume(s.PrevDrive, level);
        break;
    default:
        break;
    }
}

void VolumeControl::ShowChange(int level) {
    SetVolume(level, true);
    VolumeBarTicks = BarTicks;
}

void VolumeControl::VolumeMenuClick(int index) {
    if (p_.guards.Busy) return;
    const int volume = p_.settings.Volume;
    if (index == 0)
        ShowChange(std::min(volume + 10, 255));
    else if (index == 1)
        ShowChange(std::max(volume - 10, 0));
    else if (index == 3)
        ShowChange(0);
    else if (index >= 4 && index <= 13)
        ShowChange(TenthLevel(index - 3));
}

void VolumeControl::TrayVolumeClick(int index) {
    if (index < 0 || index > 10) return;
    SetVolume(TenthLevel(index), true);
    if (!p_.startup.InTray) VolumeBarTicks = BarTicks;
}

void VolumeControl::VolumeBarMouse(int x) {
    if (p_.guards.Busy || p_.guards.Working) return;
    const int inner = p_.window.Get(Control::ePic, VolumeBar).Place.width();
    if (inner <= 0) return;
    // A drag can leave the bar, hence the clamp: with an inner width of 100, x = 50 gives 127, x =
    // -5 gives 0 and x = 120 gives 255.
    ShowChange(std::clamp(x * 255 / inner, 0, 255));
}
