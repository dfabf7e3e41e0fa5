#include "settings/SettingsText.h"

#include "core/AtomicFile.h"
#include "settings/SettingsFile.h"

namespace SettingsGroups {

QString Full() {
    QString mask(Count, QChar(1));
    mask[1] = QChar(0);
    return mask;
}

QString Only(std::initializer_list<int> groups) {
    QString mask(Count, QChar(0));
    for (int g : groups)
        if (g >= 1 && g <= Count) mask[g - 1] = QChar(1);
    return mask;
}

} // namespace SettingsGroups

namespace {

class LineWriter {
public:
    LineWriter(TextFileWriter& out, const QString& mask) : out_(out), mask_(mask) {}
    bool On(int group) const { return group - 1 < mask_.size() && mask_[group - 1].unicode() == 1; }
    void Put(int group, const char* key, const QString& value) {
        if (On(group)) out_.WriteLine(QLatin1String(key) + u'=' + value);
    }
    void Put(int group, const char* key, int value) { Put(group, key, QString::number(value)); }
    void Put(int group, const char* key, bool value) { Put(group, key, SettingsFile::BoolText(value)); }

private:
    TextFileWriter& out_;
    const QString& mask_;
};

} // namespace

void WriteSettingsText(TextFileWriter& out, const Settings& s, const SettingsWrite& how) {
    const QString mask = how.groupMask.isEmpty() ? SettingsGroups::Full() : how.groupMask;
    LineWriter w(out, mask);
    w.Put(2, "Name", how.caption);
    w.Put(3, "AlwaysShowTitle", s.AlwaysShowTitle);
    w.Put(1, "AutoPlay", s.AutoPlay);
    w.Put(4, "CheckAccurateStreams", s.CheckAccurateStreams);
    w.Put(5, "DeleteFiles", s.DeleteFiles);
    w.Put(6, "DisabledFiles", s.DisabledFiles);
    w.Put(7, "EndSongMode", s.EndSongMode);
    w.Put(8, "Fading", s.Fading);
    if (w.On(1) && !how.saveAll && (s.OutputMode != 0 || s.SoundCard != 0)) out.WriteLine("FailSave");
    w.Put(9, "FollowSong", s.FollowSong);
    w.Put(10, "GetFileInfos", s.GetFileInfos);
    w.Put(11, "GetMP3Format", s.GetMP3Format);
    w.Put(1, "GlobalPlayKeys", s.GlobalPlayKeys);
    w.Put(12, "IgnoreUnderscored", s.IgnoreUnderscored);
    w.Put(13, "MinimizeToTray", s.MinimizeToTray);
    w.Put(1, "MouseGestures", s.MouseGestures);
    w.Put(1, "OutputMode", how.saveAll ? s.OutputMode : 0);
    w.Put(14, "PlaylistDoubleClick", s.PlaylistDoubleClick);
    w.Put(15, "RemoveMissingSongs", s.RemoveMissingSongs);
    w.Put(16, "RemovePlayedSongs", s.RemovePlayedSongs);
    w.Put(17, "RepeatMode", s.RepeatMode);
    w.Put(18, "ShowElapsedTime", s.ShowElapsedTime);
    w.Put(19, "ShowSpectrum", s.ShowSpectrum || how.xSpectrum);
    w.Put(20, "SkipStreams", s.SkipLimits[1]);
    w.Put(20, "SkipTrackers", s.SkipLimits[2]);
    w.Put(20, "SkipCDAudio", s.SkipLimits[3]);
    w.Put(21, "ShowTrayIcon", s.ShowTrayIcon);
    w.Put(1, "SoundCard", how.saveAll ? s.SoundCard : 0);
    w.Put(22, "TrayLeftClick", s.TrayLeftClick);
    w.Put(23, "TrayRightClick", s.TrayRightClick);
    w.Put(24, "Volume", s.Volume);
    w.Put(1, "WindowLeft", s.WindowLeft);
    w.Put(1, "WindowTop", s.WindowTop);
    w.Put(1, "WindowWidth", s.WindowWidth);
    w.Put(1, "WindowHeight", s.WindowHeight);
}
