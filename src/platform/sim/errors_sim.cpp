// Implements: the error box, which the simulated desktop records.
#include "platform/errors.h"
#include "platform/sim/desktop.h"

namespace plat {

void ShowErrorBox(const std::string& text) noexcept {
    try {
        if (sim::Desktop::Exists()) sim::Desktop::Current().AddErrorBox(text);
    } catch (...) {
    }
}

} // namespace plat
