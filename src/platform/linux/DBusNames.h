// The names the player uses on the session bus.
#pragma once

namespace DBusNames {
// The message port: method PostMessage(u message, i wParam, i lParam) on object "/".
constexpr const char* MessageService = "org.velloria.Velloria023Msg";
constexpr const char* MessageInterface = "org.velloria.Velloria023Msg";
constexpr const char* MessagePath = "/";
// Also on the message port: OpenFiles(aay names) hands songs and folders (absolute names or "file:"
// URIs, as bytes) to the running player. An empty reply means they were taken; otherwise one of
// these errors.
constexpr const char* OpenFilesMethod = "OpenFiles";
constexpr const char* NotSongsError = "org.velloria.Velloria023Msg.Error.NotSongs";
constexpr const char* RefusedError = "org.velloria.Velloria023Msg.Error.Refused";
constexpr const char* BusyError = "org.velloria.Velloria023Msg.Error.Busy";
// The desktop's media-player interface.
constexpr const char* MprisService = "org.mpris.MediaPlayer2.velloria";
constexpr const char* MprisPath = "/org/mpris/MediaPlayer2";
constexpr const char* MprisRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* MprisPlayerInterface = "org.mpris.MediaPlayer2.Player";
} // namespace DBusNames
