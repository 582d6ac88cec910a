/*
 * Reads and sets the current directory through two helpers whose body CANTIX_SIM picks at compile
 * time, so the scoped class has one implementation for both builds. Nested scopes unwind in
 * reverse order, each putting back the directory it found.
 */
#include "support/current_dir.h"

#include <stdexcept>

#if CANTIX_SIM
#include "platform/sim/desktop.h"
#else
#include <windows.h>
#endif

namespace test {

namespace {

std::string Current() {
#if CANTIX_SIM
    return plat::sim::Desktop::Current().CurrentDirectory();
#else
    char buf[MAX_PATH + 1] = {};
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, buf);
    // A path too long for the buffer makes the call return the size it needs, which is above
    // MAX_PATH.
    if (n == 0 || n > MAX_PATH) throw std::runtime_error("GetCurrentDirectoryA failed");
    return std::string(buf, n);
#endif
}

void Set(const std::string& winPath) {
#if CANTIX_SIM
    plat::sim::Desktop::Current().SetCurrentDirectory(winPath);
#else
    if (!SetCurrentDirectoryA(winPath.c_str()))
        throw std::runtime_error("SetCurrentDirectoryA failed: " + winPath);
#endif
}

} // namespace

// The old directory is read before Set changes it; if Set throws, the destructor does not run.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& winPath) : previous_(Current()) {
    Set(winPath);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    try {
        Set(previous_);
    } catch (...) {
        // The previous directory may be gone; the next test sets its own.
    }
}

} // namespace test
