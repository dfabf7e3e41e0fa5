// System services for tests: each records what the player asked of it, in order, into one log
// (so a test can check the order of steps across services), and can be told how to answer.
#pragma once

#include "platform/SystemServices.h"

#include <string>
#include <vector>

struct ServiceLog {
    std::vector<std::string> entries;
    bool Has(const std::string& entry) const;
    // Position of the first entry equal to `entry`, -1 when none.
    int IndexOf(const std::string& entry) const;
};

class FakeMessageService : public MessageService {
public:
    explicit FakeMessageService(ServiceLog& log) : log_(log) {}
    bool Open(Handler handler, FilesHandler files) override;
    void Close() override;
    // Delivers a message as another program would.
    void Deliver(quint32 message, qint32 wParam, qint32 lParam = 0) { handler_(message, wParam, lParam); }
    // Hands over songs and folders as a second start of the player would.
    FilesAnswer HandFiles(const QStringList& names) { return files_(names); }
    bool open = false;

private:
    ServiceLog& log_;
    Handler handler_;
    FilesHandler files_;
};

class FakeGlobalKeys : public GlobalKeyGrabber {
public:
    explicit FakeGlobalKeys(ServiceLog& log) : log_(log) {}
    bool Available() const override { return true; }
    void SetHandler(Handler h) override { handler = std::move(h); }
    void Register(int id, int virtualKey) override;
    void Unregister(int id) override;
    std::vector<std::pair<int, int>> calls; // (id, virtual key), 0 for an unregistration
    Handler handler;

private:
    ServiceLog& log_;
};

class FakeSessionControl : public SessionControl {
public:
    explicit FakeSessionControl(ServiceLog& log) : log_(log) {}
    void ShowShutdownPrompt() override { log_.entries.push_back("ShowShutdownPrompt"); }
    bool CanPowerOff() override { return PowerOffPossible; }
    bool PowerOff() override {
        log_.entries.push_back("PowerOff");
        return PowerOffPossible;
    }
    bool PowerOffPossible = true;

private:
    ServiceLog& log_;
};
