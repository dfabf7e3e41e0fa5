#include "platform/linux/MprisAdaptors.h"

#include "base/TextTable.h"

QVariantMap MprisMetadata(const MediaControl::State& state) {
    QVariantMap map;
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(state.TrackId)));
    if (state.TrackId == QLatin1String(MediaControl::NoTrack)) return map;
    map.insert(QStringLiteral("xesam:title"), state.Title);
    if (!state.Url.isEmpty()) map.insert(QStringLiteral("xesam:url"), state.Url);
    if (state.LengthUs > 0) map.insert(QStringLiteral("mpris:length"), qlonglong(state.LengthUs));
    if (!state.Artist.isEmpty()) map.insert(QStringLiteral("xesam:artist"), QStringList{state.Artist});
    if (!state.Album.isEmpty()) map.insert(QStringLiteral("xesam:album"), state.Album);
    if (state.TrackNumber > 0) map.insert(QStringLiteral("xesam:trackNumber"), state.TrackNumber);
    return map;
}

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MediaControl& control)
    : QDBusAbstractAdaptor(parent), control_(control) {}

bool MprisRootAdaptor::CanQuit() const {
    return control_.Current().CanQuit;
}

QString MprisRootAdaptor::Identity() const {
    return Text(0);
}

void MprisRootAdaptor::Raise() {
    control_.Raise();
}

void MprisRootAdaptor::Quit() {
    control_.Quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, MediaControl& control)
    : QDBusAbstractAdaptor(parent), control_(control) {}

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
    control_.SetVolume(volume);
}

qlonglong MprisPlayerAdaptor::Position() const {
    return control_.PositionUs();
}

void MprisPlayerAdaptor::Next() {
    control_.Next();
}

void MprisPlayerAdaptor::Previous() {
    control_.Previous();
}

void MprisPlayerAdaptor::Pause() {
    control_.Pause();
}

void MprisPlayerAdaptor::PlayPause() {
    control_.PlayPause();
}

void MprisPlayerAdaptor::Stop() {
    control_.Stop();
}

void MprisPlayerAdaptor::Play() {
    control_.Play();
}

// Seeking is not offered (CanSeek is false): the requests are accepted and do nothing.
void MprisPlayerAdaptor::Seek(qlonglong) {}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath&, qlonglong) {}

void MprisPlayerAdaptor::OpenUri(const QString&) {}
