// The two exported MPRIS2 interfaces (internal to MprisService).
#pragma once

#include "core/MediaControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

// The Metadata property for a published state: track id, title, file URL, length.
QVariantMap MprisMetadata(const MediaControl::State& state);

// Qt exports the properties and public slots under the interface name given in Q_CLASSINFO, so
// their names and types are what clients see on the bus; renaming one breaks those clients.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    MprisRootAdaptor(QObject* parent, MediaControl& control);

    bool CanQuit() const;
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const;
    // MPRIS expects the desktop file's name without its ".desktop" ending.
    QString DesktopEntry() const { return QStringLiteral("velloria"); }
    // Keep in step with MprisPlayerAdaptor::OpenUri, which answers any other scheme with an error.
    QStringList SupportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    // Not owned; must outlive the adaptor, as queued requests use it too.
    MediaControl& control_;
};

// Playback interface over the same kind of MediaControl reference. Its property getters keep no
// copy of the state, so a read reflects the control at that moment.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate WRITE SetRate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(double Volume READ Volume WRITE SetVolume)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(bool CanGoNext READ CanControl)
    Q_PROPERTY(bool CanGoPrevious READ CanControl)
    Q_PROPERTY(bool CanPlay READ CanControl)
    Q_PROPERTY(bool CanPause READ CanControl)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
    Q_PROPERTY(QString LoopStatus READ LoopStatus WRITE SetLoopStatus)
    Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)
public:
    MprisPlayerAdaptor(QObject* parent, const QDBusConnection& bus, MediaControl& control);

    QString PlaybackStatus() const;
    // Also serves as MinimumRate and MaximumRate; the equal limits tell clients that the speed is
    // fixed.
    double Rate() const { return 1.0; }
    // MPRIS declares Rate writable, so a write is accepted and changes nothing.
    void SetRate(double) {}
    QVariantMap Metadata() const;
    double Volume() const;
    void SetVolume(double volume);
    // In microseconds, like the offsets and positions below.
    qlonglong Position() const;
    // Also answers CanGoNext, CanGoPrevious, CanPlay and CanPause, so these stay true whatever the
    // player is doing.
    bool CanControl() const { return true; }
    bool CanSeek() const;
    QString LoopStatus() const;
    void SetLoopStatus(const QString& status);
    bool Shuffle() const;
    void SetShuffle(bool on);

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Relative to the current position; 10000000 asks for ten seconds forward, a negative offset
    // goes back.
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // A "file://" URI of a song or folder: opened as a second start of the player with it does (added
    // to the playlist and played). Other schemes are answered with an error.
    void OpenUri(const QString& uri, const QDBusMessage& call);

signals:
    // Clients advance the position by themselves between reads, so a jump has to be announced.
    // Seek and SetPosition emit this once the control reports the new position.
    void Seeked(qlonglong position);

private:
    // Needed for the replies that OpenUri sends itself.
    QDBusConnection bus_;
    MediaControl& control_;
};
