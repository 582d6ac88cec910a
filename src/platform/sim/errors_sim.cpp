// Implements: the error box, which the simulated desktop records, and the
// reporting of guarded failures, held back by the desktop's repeat filter on
// its virtual clock.
#include "platform/errors.h"
#include "platform/sim/desktop.h"

namespace plat {

void ShowErrorBox(const std::string& text) noexcept {
    try {
        if (!sim::Desktop::Exists()) return;
        sim::Desktop& desk = sim::Desktop::Current();
        desk.AddErrorBox(text);
        desk.RunBoxAction();
    } catch (...) {
    }
}

void ReportFailure(const std::string& text) noexcept {
    try {
        if (!sim::Desktop::Exists()) return;
        sim::Desktop& desk = sim::Desktop::Current();
        if (desk.Failures().Admit(text, desk.Now())) ShowErrorBox(text);
    } catch (...) {
    }
}

} // namespace plat
