// The desktop session: its shutdown prompt, and switching the computer off.
#pragma once

class SessionControl {
public:
    virtual ~SessionControl() = default;
    // Opens the desktop's own shutdown dialog and returns at once; nothing when the desktop has none.
    virtual void ShowShutdownPrompt() = 0;
    // Asks the system to power the computer off (the system may still ask the user or refuse).
    virtual void PowerOff() = 0;
};
