// Implements: the time of day from the system's local time (GetLocalTime).
// Not: any adjustment for a clock change during the day.
#include <windows.h>

#include "platform/clock.h"

namespace plat {

std::uint32_t TimeOfDayMilliseconds() noexcept {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

} // namespace plat
