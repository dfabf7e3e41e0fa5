// The test program's one application object, made on first use: windows, bus connections and event
// loops need one, and it must outlive every test. `name` becomes the program's name.
#pragma once

#include <string>

template <class Application> Application& TestApplication(const char* name) {
    static std::string stored = name;
    static int argc = 1;
    static char* argv[] = {stored.data(), nullptr};
    static auto* app = new Application(argc, argv);
    return *app;
}

// A fixture's first member: the program's application object exists before any widget member is
// made (whichever fixture made it).
template <class Application> struct ApplicationFirst {
    explicit ApplicationFirst(const char* name) {
        if (!Application::instance()) TestApplication<Application>(name);
    }
};
