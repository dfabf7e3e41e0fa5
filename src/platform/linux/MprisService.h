// The MPRIS2 media-player interface on the session bus (org.mpris.MediaPlayer2.velloria), so that
// desktop media keys and tools such as playerctl drive the player. Requests go through the
// player's commands; changes of the published state are announced with PropertiesChanged.
#pragma once

#include "core/MediaControl.h"
#include "platform/MediaService.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class MprisService : public MediaService {
public:
    explicit MprisService(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~MprisService() override;

    bool Open(MediaControl& control) override;
    void Close() override;
    void Refresh() override;

private:
    QDBusConnection bus_;
    MediaControl* control_ = nullptr;
    std::unique_ptr<QObject> object_;
    MediaControl::State published_;
};
