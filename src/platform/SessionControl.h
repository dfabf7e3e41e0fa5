// The desktop session: its shutdown prompt, and switching the computer off.
#pragma once

class SessionControl {
public:
    virtual ~SessionControl() = default;
    // Opens the desktop's own shutdown dialog and returns at once; nothing when the desktop has none.
    virtual void ShowShutdownPrompt() = 0;
    // Whether the system would power the computer off for this user (perhaps after asking for
    // authorisation); false when it would not, or when nobody answers.
    virtual bool CanPowerOff() = 0;
    // Asks the system to power the computer off (the system may still ask the user or refuse);
    // false when the request failed.
    virtual bool PowerOff() = 0;
};
