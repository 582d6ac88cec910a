#pragma once
// Typed errors of the platform layer and the one guard every entry point from
// outside runs its work through.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace plat {

// An input or output error: a file that cannot be opened, read or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list index outside the list, as a class library's string list raises it.
class ListIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The platform's standard error box (MessageBoxA with an error icon on Win32;
// recorded by the simulated desktop). Never throws.
void ShowErrorBox(const std::string& text) noexcept;

// Decides which failures reach the error box: a failure whose text was
// already reported less than QuietMs milliseconds before is held back, and
// each occurrence starts that period again. A failure repeated with every
// frame or tick therefore shows one box, and shows again only after it has
// stayed away for QuietMs; different texts are each shown.
class RepeatFilter {
public:
    static constexpr std::uint64_t QuietMs = 2000;
    // True when the failure with this text, happening at nowMs (any clock
    // that does not run backwards), is to be shown.
    bool Admit(const std::string& text, std::uint64_t nowMs);

private:
    std::map<std::string, std::uint64_t> lastSeen_; // text -> its latest occurrence
};

// Shows the failure of guarded work in the error box unless the backend's
// RepeatFilter holds it back (the desktop's virtual clock in the simulation,
// the system's tick count on Win32). Never throws.
void ReportFailure(const std::string& text) noexcept;

// Runs work and turns any exception into the error box, so that nothing ever
// crosses a C callback, window procedure or timer procedure into the host.
// Returns false when the work was ended by an exception.
template <class Work> bool Guarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& e) {
        ReportFailure(e.what());
    } catch (...) {
        ReportFailure("Unknown error");
    }
    return false;
}

} // namespace plat
