/*
 * Loads the engine on first need, configures and starts its output, and can restart it around a
 * playing song. Start-up goes through InitSound(true). A changed output goes through OutputChange,
 * which notes the position, stops the song, closes the engine, calls InitSound(false) and reopens
 * the song. The library pointer stays null until a load succeeds, so its users test it first.
 * End-of-song news travels from the engine to the clock's queue and from there to the timer
 * procedures.
 */
#include "playback/SoundSetup.h"

#include "base/TextTable.h"
#include "base/TimingMarks.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

#include <charconv>

QString SoundSetup::VersionText(float version) {
    // The shortest decimal form of the float (3.62f gives "3.62", not "3.6199998").
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, version).ptr;
    const QString number = QString::fromLatin1(buffer, end - buffer);
    // Both sides are floats, so 3.62f itself is not below the first limit: 3.61 takes text 130,
    // 3.62 takes 131, and 3.63 or more takes 132.
    const int id = version < 3.62f ? 130 : version < 3.63f ? 131 : 132;
    return Text(id, number);
}

QString SoundSetup::WavWriterPath() const {
    // A second player on the same files writes a file of its own.
    const Switches& s = p_.switches;
    // With BasePath "/m/p." and process 812 this gives "/m/p.812.wav", otherwise "/m/p.wav".
    if (!s.OwnsFiles) return s.BasePath + QString::number(s.ProcessId) + QStringLiteral(".wav");
    return s.BasePath + QStringLiteral("wav");
}

QString SoundSetup::CdDriveLetters() {
    if (!library_) library_ = loader_.Load(LibraryFolder);
    return library_ ? QString::fromLatin1(library_->CD_GetDriveLetters()) : QString();
}

SoundSetup::~SoundSetup() {
    // The engine holds a raw pointer to this object and can outlive it, so the callback has to be
    // withdrawn here.
    if (reporting_) reporting_->SetEndReport(nullptr, nullptr);
}

void SoundSetup::EndReported(void* context, int kind, int id) {
    auto* self = static_cast<SoundSetup*>(context);
    self->p_.clock.Post([target = std::weak_ptr<Player*>(self->reportTarget_), kind, id] {
        if (const auto player = target.lock()) (*player)->timerProcedures.SongEndProc(kind, id);
    });
}

bool SoundSetup::InitSound(bool showVersion) {
    p_.clock.DoEvents();
    if (showVersion) {
        if (!library_) library_ = loader_.Load(LibraryFolder);
        if (!library_) {
            FailurePath();
            return false;
        }
        p_.view.SetSplashStatus(VersionText(library_->FSOUND_GetVersion()));
    }
    if (library_) {
        // The writer path, output, driver and buffer size are set before FSOUND_Init, which starts
        // the output with them.
        library_->SetWavWriterPath(WavWriterPath().toLocal8Bit().constData());
        // OutputMode 0 means autodetect, which the engine knows as -1, hence the shift by one.
        library_->FSOUND_SetOutput(p_.settings.OutputMode - 1);
        library_->FSOUND_SetHWND(0);
        library_->FSOUND_SetDriver(p_.settings.SoundCard);
        library_->FSOUND_SetBufferSize(BufferMs);
        library_->FSOUND_Init(MixRate, Channels, velloria::FSOUND_INIT_GLOBALFOCUS);
        library_->SetEndReport(&SoundSetup::EndReported, this);
        reporting_ = library_;
        // Autodetect that found no device plays to nothing: the window's information box says so
        // once (until a song's information takes its place).
        noDevice_ = p_.settings.OutputMode == 0 && library_->FSOUND_GetOutput() == velloria::OutputNull;
        if (noDevice_ && !noDeviceTold_) {
            noDeviceTold_ = true;
            p_.window.SetCaption(Control::eText, InfoText, Text(518));
        }
    }
    // The output settles for a second before anything plays.
    TimingMark("settling");
    p_.clock.Wait(100);
    TimingMark("settled");
    p_.spectrum.Resume();
    return true;
}

void SoundSetup::FailurePath() {
    if (!p_.switches.Locked && !p_.switches.Has("/NOSAVESETTINGS"))
        p_.settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
    p_.view.ShowSplashFailure(Text(100), Text(110));
    p_.clock.DoEvents();
    // Set before the second event pump, so that handlers run by it already see the program ending.
    p_.switches.AppEnding = true;
    p_.clock.DoEvents();
    p_.view.UnloadMainWindow();
}

void SoundSetup::OutputChange() {
    Guards& g = p_.guards;
    PlayState& s = p_.play;
    p_.clock.WaitWhile([&g] { return g.Busy || g.Working; });
    p_.SetBusy(true);
    g.Working = true;

    // A paused song ends stopped; a playing one is stopped and resumed where it was.
    const int kind = s.SongKind;
    if (s.Paused) {
        p_.songControl.StopSong(false, false);
        s.Paused = false;
        s.Playing = false;
        s.AutoPlayArmed = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    }
    bool resume = false;
    int position = 0;
    if (s.Playing) {
        // The position has to be read before StopSong, while the handle still belongs to the
        // running song. A CD track keeps 0.
        if (library_ && kind == StreamKind) position = library_->FSOUND_Stream_GetTime(s.SongHandle);
        if (library_ && kind == ModuleKind) position = library_->FMUSIC_GetOrder(s.SongHandle);
        p_.songControl.StopSong(true, false);
        s.Playing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.clock.Wait(200);
        resume = true;
    }

    // The spectrum is suspended while the engine is closed; InitSound resumes it at its end.
    if (p_.spectrum.Running) p_.spectrum.Suspend();
    if (library_) library_->FSOUND_Close();
    InitSound(false);

    if (resume && kind != NoSong) {
        s.Playing = true;
        const bool fading = p_.settings.Fading;
        // With Fading on, a stream opens at level 0, so its beginning is not heard before the
        // seek; FadeIn then raises the level.
        if (p_.songControl.OpenSong({.startSilent = kind == StreamKind && fading})) {
            p_.UpdateDisplay(DisplayUpdate::State);
            // A CD track starts again from its beginning.
            if (kind == StreamKind || kind == ModuleKind) p_.songControl.SeekTo(position);
            if (fading) p_.fades.FadeIn();
        } else {
            s.Playing = false;
            p_.UpdateDisplay(DisplayUpdate::State);
            p_.songOrder.ClearQueue();
        }
    }
    g.Working = false;
    p_.SetBusy(false);
}

SoundSetup::DeviceList SoundSetup::FillDeviceList() {
    DeviceList list;
    const int count = library_ ? library_->FSOUND_GetNumDrivers() : 0;
    if (count <= 0) {
        list.names << Text(515);
        return list;
    }
    list.enabled = true;
    for (int i = 0; i < count; ++i) {
        const char* raw = library_->FSOUND_GetDriverName(i);
        QString name = raw ? QString::fromUtf8(raw, qstrnlen(raw, 255)) : QString();
        // A null or empty name still gets an entry, so list rows keep matching driver numbers:
        // index 0 shows text 516, index 2 shows text 517 with the number 3.
        if (name.isEmpty()) name = i == 0 ? Text(516) : Text(517, QString::number(i + 1));
        list.names << name;
    }
    return list;
}
