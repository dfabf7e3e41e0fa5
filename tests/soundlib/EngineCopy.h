// A copy of the engine library in a scratch folder, loaded from there, so that the engine looks for
// its decoder and output libraries in that folder only: a case puts some of them beside it, broken
// ones, or none.
#pragma once

#include "SoundCheck.h"

#include <string>

namespace soundcheck {

class EngineCopy {
public:
    EngineCopy();
    ~EngineCopy(); // closing the copy closes its engine, with whatever songs are still open
    EngineCopy(const EngineCopy&) = delete;
    EngineCopy& operator=(const EngineCopy&) = delete;

    // Copies the built lib<built>.so beside the engine as lib<as>.so (by default under its own name).
    void addLibrary(const std::string& built, const std::string& as = "");
    // A file that is no shared library, named lib<as>.so.
    void addGarbage(const std::string& as);

    // The copy's engine, loaded the first time, as its entry point returns it (not set up).
    velloria::SoundLibrary& engine();

private:
    TempDir dir_;
    void* handle_ = nullptr;
    velloria::SoundLibrary* engine_ = nullptr;
};

} // namespace soundcheck
