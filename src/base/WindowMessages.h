// The numbered messages of the player's message port, with the numbers other programs use.
#pragma once

#include <QtGlobal>

namespace WindowMessage {
constexpr quint32 SysColorChange = 21; // the system colours changed
constexpr quint32 Command = 273;       // a command number in the first parameter
constexpr quint32 HotKey = 786;        // a global key's id in the first parameter
constexpr quint32 User = 1024;         // a command number in the first parameter
} // namespace WindowMessage
