/*
 * Supplies do-nothing implementations of the four system services and points a new SystemServices
 * at them, so code that uses a service before a real one is assigned meets a valid object.
 */
#include "platform/SystemServices.h"

namespace {

class NoMessageService : public MessageService {
public:
    bool Open(Handler, FilesHandler) override { return false; }
    void Close() override {}
};

class NoMediaService : public MediaService {
public:
    bool Open(MediaControl&) override { return false; }
    void Close() override {}
    void Refresh() override {}
};

class NoGlobalKeys : public GlobalKeyGrabber {
public:
    bool Available() const override { return false; }
    void SetHandler(Handler) override {}
    void Register(int, int) override {}
    void Unregister(int) override {}
};

class NoSessionControl : public SessionControl {
public:
    void ShowShutdownPrompt() override {}
    bool CanPowerOff() override { return false; }
    bool PowerOff() override { return false; }
};

// One static instance of each serves all default-built SystemServices. They hold no state, and the
// pointers to them carry no ownership.
NoMessageService noMessages;
NoMediaService noMedia;
NoGlobalKeys noKeys;
NoSessionControl noSession;

} // namespace

SystemServices::SystemServices()
    : messages(&noMessages), media(&noMedia), keys(&noKeys), session(&noSession) {}
