// The numbered messages of the player's message port, with the numbers other programs use.
#pragma once

#include <cstdint>

namespace WindowMessage {
constexpr std::uint32_t SysColorChange = 21; // the system colours changed
constexpr std::uint32_t Command = 273;       // a command number in the first parameter
constexpr std::uint32_t HotKey = 786;        // a global key's id in the first parameter
constexpr std::uint32_t User = 1024;         // a command number in the first parameter
} // namespace WindowMessage
