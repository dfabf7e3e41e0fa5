// The names the player uses on the session bus.
#pragma once

namespace DBusNames {
// The message port: method PostMessage(u message, i wParam, i lParam) on object "/".
constexpr const char* MessageService = "org.velloria.Velloria023Msg";
constexpr const char* MessageInterface = "org.velloria.Velloria023Msg";
constexpr const char* MessagePath = "/";
// The desktop's media-player interface.
constexpr const char* MprisService = "org.mpris.MediaPlayer2.velloria";
constexpr const char* MprisPath = "/org/mpris/MediaPlayer2";
constexpr const char* MprisRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* MprisPlayerInterface = "org.mpris.MediaPlayer2.Player";
} // namespace DBusNames
