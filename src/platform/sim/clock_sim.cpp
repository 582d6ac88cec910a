// Implements: the time of day, read from the current desktop's virtual clock
// (milliseconds since the desktop was made, taken as milliseconds since
// midnight). Not: a real wall clock, which would make runs differ.
#include "platform/clock.h"
#include "platform/sim/desktop.h"

namespace plat {

std::uint32_t TimeOfDayMilliseconds() noexcept {
    if (!sim::Desktop::Exists()) return 0;
    return static_cast<std::uint32_t>(sim::Desktop::Current().Now() % MillisecondsPerDay);
}

} // namespace plat
