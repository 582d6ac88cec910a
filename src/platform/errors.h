#pragma once
// Typed errors of the platform layer and the one guard every entry point from
// outside runs its work through.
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

// Runs work and turns any exception into the error box, so that nothing ever
// crosses a C callback, window procedure or timer procedure into the host.
// Returns false when the work was ended by an exception.
template <class Work> bool Guarded(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
    return false;
}

} // namespace plat
