/*
 * Translates between the desktop's MPRIS calls and the player's MediaControl. Property reads are
 * answered directly from the control's current state, while most requests are queued through Later
 * and reach the control after the caller has its reply. OpenUri differs: it holds its reply back
 * until the control has answered.
 */
#include "platform/linux/MprisAdaptors.h"

#include "base/TextTable.h"
#include "platform/linux/FilesReply.h"
#include "playlist/FileUris.h"

// Without a track the map holds only the track id. Otherwise the title is present even when empty,
// and the other fields are left out when empty or not positive, so that a client does not show a
// length of 0 as a fact.
QVariantMap MprisMetadata(const MediaControl::State& state) {
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(state.TrackId)));
    if (state.TrackId == QLatin1String(MediaControl::NoTrack)) return map;
    map.insert(QStringLiteral("xesam:title"), state.Title);
    if (!state.Url.isEmpty()) map.insert(QStringLiteral("xesam:url"), state.Url);
    // MPRIS wants a 64-bit integer of microseconds here, so the cast fixes the variant's type. A
    // song of three minutes is 180000000.
    if (state.LengthUs > 0) map.insert(QStringLiteral("mpris:length"), qlonglong(state.LengthUs));
    // MPRIS defines the artist as a list of strings, hence the list of one.
    if (!state.Artist.isEmpty()) map.insert(QStringLiteral("xesam:artist"), QStringList{state.Artist});
    if (!state.Album.isEmpty()) map.insert(QStringLiteral("xesam:album"), state.Album);
    if (state.TrackNumber > 0) map.insert(QStringLiteral("xesam:trackNumber"), state.TrackNumber);
    if (!state.ArtUrl.isEmpty()) map.insert(QStringLiteral("mpris:artUrl"), state.ArtUrl);
    return map;
}

namespace {

// The requests reply at once and act on a later turn of the event loop, where the command guards
// decide as for any other command: a request can take seconds ("next" fades the song out first),
// and the desktop need not wait for it.
template <typename Request> void Later(QObject* adaptor, Request request) {
    // The adaptor is the call's context object: if it is destroyed first, Qt drops the queued
    // call, so the captured `this` is valid whenever a request runs.
    QMetaObject::invokeMethod(adaptor, std::move(request), Qt::QueuedConnection);
}

} // namespace

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MediaControl& control)
    : QDBusAbstractAdaptor(parent), control_(control) {}

bool MprisRootAdaptor::CanQuit() const {
    return control_.Current().CanQuit;
}

QString MprisRootAdaptor::Identity() const {
    return Text(0);
}

void MprisRootAdaptor::Raise() {
    Later(this, [this] { control_.Raise(); });
}

void MprisRootAdaptor::Quit() {
    Later(this, [this] { control_.Quit(); });
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, const QDBusConnection& bus, MediaControl& control)
    : QDBusAbstractAdaptor(parent), bus_(bus), control_(control) {}

QString MprisPlayerAdaptor::PlaybackStatus() const {
    return control_.Current().PlaybackStatus;
}

QVariantMap MprisPlayerAdaptor::Metadata() const {
    return MprisMetadata(control_.Current());
}

double MprisPlayerAdaptor::Volume() const {
    return control_.Current().Volume;
}

void MprisPlayerAdaptor::SetVolume(double volume) {
    // Reaches the control during the call itself, unlike the loop and shuffle setters, which are
    // queued.
    control_.SetVolume(volume);
}

qlonglong MprisPlayerAdaptor::Position() const {
    return control_.PositionUs();
}

void MprisPlayerAdaptor::Next() {
    Later(this, [this] { control_.Next(); });
}

void MprisPlayerAdaptor::Previous() {
    Later(this, [this] { control_.Previous(); });
}

void MprisPlayerAdaptor::Pause() {
    Later(this, [this] { control_.Pause(); });
}

void MprisPlayerAdaptor::PlayPause() {
    Later(this, [this] { control_.PlayPause(); });
}

void MprisPlayerAdaptor::Stop() {
    Later(this, [this] { control_.Stop(); });
}

void MprisPlayerAdaptor::Play() {
    Later(this, [this] { control_.Play(); });
}

bool MprisPlayerAdaptor::CanSeek() const {
    return control_.Current().CanSeek;
}

QString MprisPlayerAdaptor::LoopStatus() const {
    return control_.Current().LoopStatus;
}

void MprisPlayerAdaptor::SetLoopStatus(const QString& status) {
    Later(this, [this, status] { control_.SetLoopStatus(status); });
}

bool MprisPlayerAdaptor::Shuffle() const {
    return control_.Current().Shuffle;
}

void MprisPlayerAdaptor::SetShuffle(bool on) {
    Later(this, [this, on] { control_.SetShuffle(on); });
}

void MprisPlayerAdaptor::Seek(qlonglong offset) {
    Later(this, [this, offset] {
        // A negative result means there is no new position to announce. Otherwise the position the
        // control reports is sent, not one computed from the offset.
        if (const qint64 position = control_.SeekBy(offset); position >= 0) emit Seeked(position);
    });
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // The arguments are copied because the references end with this call. The track id goes along
    // since the song may change before the queued request runs.
    Later(this, [this, path = trackId.path(), position] {
        if (const qint64 now = control_.SetPosition(path, position); now >= 0) emit Seeked(now);
    });
}

void MprisPlayerAdaptor::OpenUri(const QString& uri, const QDBusMessage& call) {
    // Switches off Qt's automatic reply, so each path below must send exactly one itself; a path
    // without one would leave the caller waiting until its timeout.
    call.setDelayedReply(true);
    if (!uri.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        bus_.send(
            call.createErrorReply(QDBusError::NotSupported, QStringLiteral("Only file:// URIs are opened")));
        return;
    }
    // One URI names one file (a list of them is no URI).
    if (uri.contains(u'\n') || FilesOfUriList(uri.toUtf8()).isEmpty()) {
        bus_.send(call.createErrorReply(QDBusError::InvalidArgs,
                                        QStringLiteral("The URI names no file of this computer: ") + uri));
        return;
    }
    // The copied call message carries the sender and serial that the later reply needs to find its
    // caller.
    Later(this, [this, call, uri] { bus_.send(FilesReply(call, control_.OpenFiles({uri}))); });
}
