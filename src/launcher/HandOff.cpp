#include "launcher/HandOff.h"

#include "base/SongTypes.h"
#include "core/SwitchWord.h"
#include "launcher/BusConnection.h"
#include "launcher/LauncherTexts.h"
#include "platform/linux/DBusNames.h"

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a busy player is asked again, and how often.
constexpr int BusyRetryMs = 30000;
constexpr int BusyRetryStepMs = 100;
// How long the player may take to add the names and start the first song (a large folder is
// scanned before the answer).
constexpr int AnswerTimeoutMs = 60000;

bool IsFileUri(std::string_view name) {
    constexpr std::string_view scheme = "file:";
    if (name.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if ((name[i] | 0x20) != scheme[i]) return false;
    return true;
}

// A session bus can be found without starting one: libdbus would otherwise launch a bus daemon of
// its own for this one call.
bool SessionBusKnown() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

BusMessage OpenFilesCall(const std::vector<std::string>& names) {
    BusMessage call(dbus_message_new_method_call(DBusNames::MessageService, DBusNames::MessagePath,
                                                 DBusNames::MessageInterface, DBusNames::OpenFilesMethod));
    if (!call) return call;
    // No player is started for the call: a name without an owner is answered at once.
    dbus_message_set_auto_start(call.get(), false);
    DBusMessageIter args, list;
    dbus_message_iter_init_append(call.get(), &args);
    if (!dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "ay", &list)) return nullptr;
    for (const std::string& name : names) {
        const char* bytes = name.data();
        DBusMessageIter one;
        if (!dbus_message_iter_open_container(&list, DBUS_TYPE_ARRAY, "y", &one) ||
            !dbus_message_iter_append_fixed_array(&one, DBUS_TYPE_BYTE, &bytes,
                                                  static_cast<int>(name.size())) ||
            !dbus_message_iter_close_container(&list, &one))
            return nullptr;
    }
    if (!dbus_message_iter_close_container(&args, &list)) return nullptr;
    return call;
}

void Pause(int ms) {
    const timespec step{0, ms * 1000000L};
    nanosleep(&step, nullptr);
}

long long MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

} // namespace

std::optional<std::vector<std::string>> HandOffNames(int argc, char** argv,
                                                     const std::string& currentFolder) {
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.empty()) continue;
        if (CommandLineRules::IsSwitchText(argument)) return std::nullopt;
        if (argument.front() == '/' || IsFileUri(argument))
            names.emplace_back(argument);
        else if (currentFolder.empty() || currentFolder.front() != '/')
            return std::nullopt;
        else
            names.push_back(currentFolder + (currentFolder.back() == '/' ? "" : "/") + std::string(argument));
    }
    if (names.empty()) return std::nullopt;
    return names;
}

namespace {

// Whether a player owns the message port now.
bool PlayerRuns(DBusConnection* bus) {
    BusError error;
    return dbus_bus_name_has_owner(bus, DBusNames::MessageService, &error.error) != 0;
}

// The names a player can take, in their order; the others are told in `message`, a line each: a
// name that names nothing, and a file of a type the player does not play. A "file:" URI is left to
// the player.
std::vector<std::string> TakableNames(const std::vector<std::string>& names, std::string& message) {
    std::vector<std::string> takable;
    for (const std::string& name : names) {
        struct stat st {};
        if (IsFileUri(name) || (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
            takable.push_back(name);
        } else if (stat(name.c_str(), &st) != 0) {
            message += LauncherText(709, name) + '\n';
        } else if (!S_ISREG(st.st_mode) || !FindSongType(name)) {
            message += LauncherText(710, name) + '\n';
        } else {
            takable.push_back(name);
        }
    }
    return takable;
}

} // namespace

HandOffResult HandToRunningPlayer(const std::vector<std::string>& names) {
    if (!SessionBusKnown()) return {};
    BusError error;
    const BusConnection bus = ConnectSessionBus(error);
    if (!bus || !PlayerRuns(bus.get())) return {};
    // A player runs: it takes what it can, the rest is told here, and no second player starts.
    std::string told;
    const std::vector<std::string> takable = TakableNames(names, told);
    if (takable.empty()) return {true, 1, told};
    const BusMessage call = OpenFilesCall(takable);
    if (!call) return {};
    const long long deadline = MonotonicMs() + BusyRetryMs;
    while (true) {
        // A message is sent once; each try sends a copy.
        const BusMessage attempt(dbus_message_copy(call.get()));
        BusError answer;
        const BusMessage reply(attempt ? dbus_connection_send_with_reply_and_block(
                                             bus.get(), attempt.get(), AnswerTimeoutMs, &answer.error)
                                       : nullptr);
        if (reply) return {true, 0, told};
        if (dbus_error_has_name(&answer.error, DBusNames::RefusedError))
            return {true, 1, told + LauncherText(707)};
        if (dbus_error_has_name(&answer.error, DBusNames::NotSongsError))
            return {true, 1, told + LauncherText(708, answer.Message())};
        if (dbus_error_has_name(&answer.error, DBusNames::BusyError)) {
            if (MonotonicMs() < deadline) {
                Pause(BusyRetryStepMs);
                continue;
            }
            return {true, 1, told + LauncherText(708, answer.Message())};
        }
        // The player may have taken them without answering in time: a second player would add
        // them twice.
        if (dbus_error_has_name(&answer.error, DBUS_ERROR_NO_REPLY) ||
            dbus_error_has_name(&answer.error, DBUS_ERROR_TIMEOUT))
            return {true, 1, told + LauncherText(708, answer.Message())};
        // The player ended meanwhile, or it takes no names at all: a player starts as without one.
        if (answer.NoOwner() || dbus_error_has_name(&answer.error, DBUS_ERROR_UNKNOWN_METHOD)) return {};
        return {true, 1, told + LauncherText(708, answer.Message())};
    }
}
