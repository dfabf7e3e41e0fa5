// Starts a program on the X server of $DISPLAY and reports when its top-level windows are mapped.
// The connection to the server is made before the clock starts, so the figures leave out the
// server's start and hand-shake of the watcher itself (the program still makes its own).
//   bench_map_watch TITLE_PREFIX TIMEOUT_MS program [args...]
// Prints, one to a line, "pid N", "start NS" and "map NS TITLE" for every top-level window mapped
// until one whose title starts with TITLE_PREFIX is (NS: CLOCK_MONOTONIC nanoseconds), then ends
// and leaves the program running (its standard output goes to the watcher's error output). Exit status 1 when
// that window does not appear in time. Top-level windows are children of the root window only without a
// window manager: run it on a bare server (Xvfb).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

long long Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr), &free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::string Title(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netName, xcb_atom_t utf8) {
    for (auto [property, type] :
         {std::pair{netName, utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
            &free);
        if (reply && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE_PREFIX TIMEOUT_MS program [args...]\n", argv[0]);
        return 2;
    }
    const std::string prefix = argv[1];
    const long long timeout = std::atoll(argv[2]) * 1000000LL;
    // A server that is still starting gets a few seconds to accept the connection.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    for (int tries = 0; xcb_connection_has_error(c) && tries < 100; ++tries) {
        xcb_disconnect(c);
        usleep(50000);
        c = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server on $DISPLAY\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
    xcb_flush(c);

    const long long start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program writes to the watcher's error output: its standard output, which a caller
        // reads to its end, closes when the watcher ends.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }
    std::printf("pid %d\nstart %lld\n", int(pid), start);
    std::fflush(stdout);

    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Now() - start < timeout) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const long long at = Now();
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->override_redirect) continue; // menus and tool tips
            const std::string title = Title(c, map->window, netName, utf8);
            std::printf("map %lld %s\n", at, title.c_str());
            std::fflush(stdout);
            if (title.compare(0, prefix.size(), prefix) == 0) return 0;
        }
        if (xcb_connection_has_error(c)) return 1;
        poll(&fd, 1, 100);
    }
    return 1;
}
