/*
 * Publishes the player on the bus and announces what changed since the last announcement. Open
 * builds one plain object carrying the two adaptors and registers it; published_ then holds the
 * state that clients are taken to know. Refresh compares the current state with published_, sends
 * the differences as signals and moves published_ forward. Close undoes Open, and until the next
 * Open Refresh does nothing.
 */
#include "platform/linux/MprisService.h"

#include "platform/linux/DBusNames.h"
#include "platform/linux/MprisAdaptors.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <tuple>

MprisService::MprisService(const QDBusConnection& bus) : bus_(bus) {}

MprisService::~MprisService() {
    Close();
}

bool MprisService::Open(MediaControl& control) {
    // A second Open starts afresh: the old name and object go before new ones are registered.
    Close();
    if (!bus_.isConnected()) return false;
    control_ = &control;
    object_ = std::make_unique<QObject>();
    new MprisRootAdaptor(object_.get(), control);
    new MprisPlayerAdaptor(object_.get(), bus_, control);
    // The object is registered before the name, so a client that sees the name appear finds the
    // object already there. If either fails, Close takes back whatever was registered.
    if (!bus_.registerObject(QLatin1String(DBusNames::MprisPath), object_.get()) ||
        !bus_.registerService(QLatin1String(DBusNames::MprisService))) {
        Close();
        return false;
    }
    published_ = control.Current();
    return true;
}

void MprisService::Close() {
    if (!object_) return;
    bus_.unregisterService(QLatin1String(DBusNames::MprisService));
    bus_.unregisterObject(QLatin1String(DBusNames::MprisPath));
    object_.reset();
    control_ = nullptr;
}

void MprisService::Refresh() {
    if (!control_) return;
    const MediaControl::State now = control_->Current();
    // Asked before the comparison below, so that a seek is signalled even when no other field
    // changed.
    if (const std::optional<qint64> seek = control_->TakeSeek(now)) {
        QDBusMessage seeked = QDBusMessage::createSignal(QLatin1String(DBusNames::MprisPath),
                                                         QLatin1String(DBusNames::MprisPlayerInterface),
                                                         QStringLiteral("Seeked"));
        seeked << qlonglong(*seek);
        bus_.send(seeked);
    }
    if (now == published_) return;
    QVariantMap player;
    if (now.PlaybackStatus != published_.PlaybackStatus)
        player.insert(QStringLiteral("PlaybackStatus"), now.PlaybackStatus);
    const auto metadataOf = [](const MediaControl::State& s) {
        return std::tie(s.TrackId, s.Title, s.Artist, s.Album, s.TrackNumber, s.Url, s.ArtUrl, s.LengthUs);
    };
    if (metadataOf(now) != metadataOf(published_))
        player.insert(QStringLiteral("Metadata"), MprisMetadata(now));
    if (now.Volume != published_.Volume) player.insert(QStringLiteral("Volume"), now.Volume);
    if (now.CanSeek != published_.CanSeek) player.insert(QStringLiteral("CanSeek"), now.CanSeek);
    if (now.LoopStatus != published_.LoopStatus) player.insert(QStringLiteral("LoopStatus"), now.LoopStatus);
    if (now.Shuffle != published_.Shuffle) player.insert(QStringLiteral("Shuffle"), now.Shuffle);
    // Worked out before published_ is overwritten; CanQuit belongs to the root interface and needs
    // a signal of its own.
    const bool quitChanged = now.CanQuit != published_.CanQuit;
    published_ = now;

    auto announce = [this](const char* interface, const QVariantMap& changed) {
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(DBusNames::MprisPath),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        // The list of invalidated properties stays empty because the new values travel in the map.
        signal << QString::fromLatin1(interface) << changed << QStringList();
        bus_.send(signal);
    };
    if (!player.isEmpty()) announce(DBusNames::MprisPlayerInterface, player);
    if (quitChanged) announce(DBusNames::MprisRootInterface, {{QStringLiteral("CanQuit"), now.CanQuit}});
}
