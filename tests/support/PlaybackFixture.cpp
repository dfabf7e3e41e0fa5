/*
 * Adds songs to the playlist and tells the recording sound library their length or number of
 * orders, so both sides agree. StartClock ties the player's clock procedure to a fake timer, so
 * playback moves on as fake time is advanced. LastArgs and TimesOf then read back the recorded
 * calls.
 */
#include "support/PlaybackFixture.h"

PlaybackFixture::PlaybackFixture() {
    sound.OrderMs = 10000;
}

void PlaybackFixture::AddHeader(const QString& name) {
    AddEntry(HeaderEntry, MusicPath(name), QStringLiteral("\u00bb ") + name);
}

QString PlaybackFixture::AddStream(const QString& name, int lengthMs) {
    const QString path = MusicPath(name);
    sound.StreamLengths[path.toStdString()] = lengthMs;
    AddEntry(StreamSong, path, QStringLiteral("    ") + name);
    return path;
}

QString PlaybackFixture::AddModule(const QString& name, int orders) {
    const QString path = MusicPath(name);
    sound.ModuleOrders[path.toStdString()] = orders;
    AddEntry(ModuleSong, path, QStringLiteral("    ") + name);
    return path;
}

// Drive 'D' and track 3 give "D:/Track03.cda". The length is stored by track number alone, so
// equal numbers on two drives share one length.
QString PlaybackFixture::AddCdTrack(char drive, int track, int lengthMs) {
    const QString path =
        QStringLiteral("%1:/Track%2.cda").arg(QChar(drive)).arg(track, 2, 10, QLatin1Char('0'));
    sound.CdTrackLengths[track] = lengthMs;
    AddEntry(CdTrack, path, QStringLiteral("    CD Audio Track %1").arg(track, 2, 10, QLatin1Char('0')));
    return path;
}

void PlaybackFixture::StartClock() {
    clock.StartTimer(ClockTimerId, 1000, [this] { p().timerProcedures.ClockTimerProc(); });
    p().guards.EndWatch = true;
}

void PlaybackFixture::PlayEntry(int entry) {
    p().playlist.CurrentEntry = entry;
    p().songControl.PlayControl();
}

std::vector<int> PlaybackFixture::LastArgs(const std::string& prefix) const {
    std::vector<int> out;
    for (const auto& call : sound.CallsStartingWith(prefix)) {
        // Finds the start of the last argument, or of the only one after the bracket:
        // "FSOUND_SetVolume(7,128)" yields 128, as stoi stops at the closing bracket. The argument
        // must be a number, or stoi throws.
        const auto comma = call.find_last_of(",(");
        out.push_back(std::stoi(call.substr(comma + 1)));
    }
    return out;
}

std::vector<int> PlaybackFixture::TimesOf(const std::string& prefix) const {
    std::vector<int> out;
    // Calls and CallTimes are matched by index; a call with no time recorded is left out.
    for (size_t i = 0; i < sound.Calls.size(); ++i)
        if (sound.Calls[i].rfind(prefix, 0) == 0 && i < sound.CallTimes.size())
            out.push_back(sound.CallTimes[i]);
    return out;
}
