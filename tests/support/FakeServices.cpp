/*
 * Records calls as text entries in a ServiceLog that several services can share, which keeps their
 * common order.
 */
#include "support/FakeServices.h"

#include <algorithm>

bool ServiceLog::Has(const std::string& entry) const {
    return IndexOf(entry) >= 0;
}

int ServiceLog::IndexOf(const std::string& entry) const {
    auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

bool FakeMessageService::Open(Handler handler, FilesHandler files) {
    handler_ = std::move(handler);
    files_ = std::move(files);
    open = true;
    log_.entries.push_back("Messages.Open");
    return true;
}

// The handlers stay set, so Deliver still reaches them after closing.
void FakeMessageService::Close() {
    open = false;
    log_.entries.push_back("Messages.Close");
}

// The log entry carries neither id nor key; those are kept in calls.
void FakeGlobalKeys::Register(int id, int virtualKey) {
    calls.push_back({id, virtualKey});
    log_.entries.push_back("Keys.Register");
}

void FakeGlobalKeys::Unregister(int id) {
    calls.push_back({id, 0});
    log_.entries.push_back("Keys.Unregister");
}
