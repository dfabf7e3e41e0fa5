// System-wide keys: Ctrl+Alt plus a key, reported wherever the input focus is.
#pragma once

#include <functional>

class GlobalKeyGrabber {
public:
    using Handler = std::function<void(int id)>;

    virtual ~GlobalKeyGrabber() = default;
    // Whether the display system offers system-wide keys at all (an X11 display does, Wayland does not).
    virtual bool Available() const = 0;
    // Where pressed keys are reported, by the id they were registered with.
    virtual void SetHandler(Handler handler) = 0;
    // Registers Ctrl+Alt + the key with Windows virtual-key code `virtualKey` under `id`. A key that
    // another program holds stays unregistered; nothing is reported.
    virtual void Register(int id, int virtualKey) = 0;
    // Unregisters `id`; harmless when it was never registered.
    virtual void Unregister(int id) = 0;
};
