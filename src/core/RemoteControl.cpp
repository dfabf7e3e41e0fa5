#include "core/RemoteControl.h"

#include "base/WindowMessages.h"
#include "core/CommandTable.h"
#include "core/FileHandOff.h"
#include "core/Player.h"

bool RemoteControl::Start() {
    if (started_) return true;
    started_ = p_.system.messages->Open(
        [this](quint32 message, qint32 wParam, qint32 lParam) { MsgWindowProc(message, wParam, lParam); },
        [this](const QStringList& names) { return TakeHandedFiles(p_, names); });
    if (p_.system.media->Open(p_.mediaControl)) {
        // Whatever changes the play state also changes what the window shows: compare then.
        auto refresh = [this] { p_.system.media->Refresh(); };
        watches_.push_back(QObject::connect(&p_.window, &WindowState::windowChanged, &p_.window, refresh));
        watches_.push_back(QObject::connect(&p_.window, &WindowState::controlChanged, &p_.window, refresh));
        watches_.push_back(QObject::connect(&p_.window, &WindowState::menuChanged, &p_.window, refresh));
    }
    return started_;
}

void RemoteControl::Stop() {
    for (const auto& c : watches_)
        QObject::disconnect(c);
    watches_.clear();
    p_.system.media->Close();
    p_.system.messages->Close();
    started_ = false;
}

void RemoteControl::MsgWindowProc(quint32 message, qint32 wParam, qint32 lParam) {
    // Nested messages are not skipped (a command may let events run); the flag only tells the exit
    // that one is still being handled.
    const bool outer = !InHook;
    InHook = true;
    switch (message) {
    case WindowMessage::SysColorChange:
        HighlightColor = p_.view.SystemHighlightColor();
        break;
    case WindowMessage::Command:
    case WindowMessage::User:
        if (IsRemoteCommand(wParam)) p_.commands.DoCommand(wParam, lParam);
        break;
    case WindowMessage::HotKey:
        if (const int command = p_.hotKeys.CommandForKey(wParam)) p_.commands.DoCommand(command, lParam);
        break;
    default:
        break;
    }
    if (outer) InHook = false;
}
