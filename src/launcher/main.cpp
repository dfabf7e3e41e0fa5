// The executable's first stage. "velloria --send N" hands command N to the running player and ends,
// with nothing loaded but the bus library, and so does a command line of nothing but songs and
// folders while a player runs (the running player takes them); everything else starts the player,
// which lives in libvelloria_player.so beside the executable.
#include "launcher/HandOff.h"
#include "launcher/LauncherTexts.h"
#include "launcher/SendCommand.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// Each line of `message` on standard error, as the program's own words.
void Tell(const std::string& message) {
    size_t start = 0;
    while (start < message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::fprintf(stderr, "velloria: %.*s\n", static_cast<int>(end - start), message.data() + start);
        start = end + 1;
    }
}

int RunSend(int argc, char** argv, int sendAt) {
    const SendResult result = SendCommand(sendAt + 1 < argc ? argv[sendAt + 1] : "");
    Tell(result.message);
    return result.exitCode;
}

// The player library beside the executable (symbolic links to the executable resolved).
std::string PlayerLibrary() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string folder = length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
    folder.erase(folder.find_last_of('/') + 1);
    return folder + "libvelloria_player.so";
}

// The folder names are taken in; empty when it cannot be read (it was removed, say).
std::string CurrentFolder() {
    char folder[PATH_MAX];
    return getcwd(folder, sizeof folder) ? std::string(folder) : std::string();
}

int RunPlayer(int argc, char** argv) {
    const std::string library = PlayerLibrary();
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    using Entry = int (*)(int, char**);
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "velloria_player_main")) : nullptr;
    if (!entry) {
        Tell(LauncherText(706, dlerror()));
        return 1;
    }
    return entry(argc, argv); // the library stays loaded until the process ends
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--send") == 0) return RunSend(argc, argv, i);
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\n", LauncherText(711).c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", LauncherText(713, VELLORIA_VERSION).c_str());
            return 0;
        }
        // Switches are written "/FS"; an option of the usual kind that is not one of ours is an
        // error, not a file name.
        if (std::strncmp(argv[i], "--", 2) == 0) {
            Tell(LauncherText(712, argv[i]));
            return 2;
        }
    }
    if (const auto names = HandOffNames(argc, argv, CurrentFolder())) {
        const HandOffResult result = HandToRunningPlayer(*names);
        Tell(result.message);
        if (result.handled) return result.exitCode;
    }
    return RunPlayer(argc, argv);
}
