/*
 * Sends one numeric command to a running player as a PostMessage call over the session bus. The
 * text is parsed and checked against the remote commands before the bus is touched, so a bad
 * argument gives code 2 whether or not a player runs. Later failures give code 1 with a text, and
 * a reply gives a default SendResult.
 */
#include "launcher/SendCommand.h"

#include "base/WindowMessages.h"
#include "core/CommandTable.h"
#include "launcher/BusConnection.h"
#include "launcher/LauncherTexts.h"
#include "platform/linux/DBusNames.h"

#include <charconv>
#include <optional>

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The number written in `text` as the player reads numbers: white space around it and one leading
// "+" or "-" allowed, nothing else beside the digits.
std::optional<long long> CommandNumber(std::string_view text) {
    std::string_view digits = Trimmed(text);
    // from_chars accepts a "-" but no "+", so the plus is removed by hand. Without the inner test
    // "+-5" would pass as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    long long value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Parsing must reach the end of the text, so "12x" is refused; a number too large for long
    // long sets the error and is refused too.
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

SendResult SendCommand(std::string_view commandText) {
    const std::optional<long long> command = CommandNumber(commandText);
    if (!command) return {2, LauncherText(704)};
    if (!IsRemoteCommand(*command)) return {2, LauncherText(703, Trimmed(commandText))};

    BusError error;
    const BusConnection bus = ConnectSessionBus(error);
    if (!bus) return {1, LauncherText(702, error.Message())};

    BusMessage call(dbus_message_new_method_call(DBusNames::MessageService, DBusNames::MessagePath,
                                                 DBusNames::MessageInterface, "PostMessage"));
    // libdbus takes the arguments by address and by declared type, hence named variables of
    // exactly these widths.
    const dbus_uint32_t message = WindowMessage::User;
    const dbus_int32_t wParam = static_cast<dbus_int32_t>(*command), lParam = 0;
    if (!call || !dbus_message_append_args(call.get(), DBUS_TYPE_UINT32, &message, DBUS_TYPE_INT32, &wParam,
                                           DBUS_TYPE_INT32, &lParam, DBUS_TYPE_INVALID))
        return {1, LauncherText(705, "out of memory")};
    // No player is started for the call: a name without an owner is answered at once.
    dbus_message_set_auto_start(call.get(), false);
    // Waits for the answer for up to 60 seconds. The error object can be used again here because
    // it is still unset after the successful connection.
    const BusMessage reply(
        dbus_connection_send_with_reply_and_block(bus.get(), call.get(), 60000, &error.error));
    if (reply) return {};
    if (error.NoOwner()) return {1, LauncherText(701, DBusNames::MessageService)};
    return {1, LauncherText(705, error.Message())};
}
