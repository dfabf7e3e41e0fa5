// The player's message port: numbered commands from other programs, the global keys and the
// system's colour changes all arrive at MsgWindowProc, which hands commands to the dispatcher.
// On Linux the port is a session-bus service; the desktop's media-player interface (MPRIS) is
// opened and closed with it.
#pragma once

#include <QMetaObject>
#include <QtGlobal>
#include <vector>

class Player;

class RemoteControl {
public:
    explicit RemoteControl(Player& player) : p_(player) {}

    // Opens the message port and the media-player interface; false when the port cannot be opened
    // (the player then works on, without remote commands).
    bool Start();
    // Closes both (the exit waits for a running message first).
    void Stop();
    bool Started() const { return started_; }

    // One message: a command (WM_USER, WM_COMMAND) for the dispatcher when its number is one of the
    // remote commands, a global key (WM_HOTKEY) by its id, or a colour change.
    void MsgWindowProc(quint32 message, qint32 wParam, qint32 lParam);

    bool InHook = false;        // MsgWindowProc is running
    quint32 HighlightColor = 0; // drawing colour of the bars and the spectrum (ARGB)

private:
    Player& p_;
    bool started_ = false;
    std::vector<QMetaObject::Connection> watches_;
};
