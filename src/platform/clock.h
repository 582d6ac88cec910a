#pragma once
// The time of day as the plug-in may read it. In the simulation it follows
// the current desktop's virtual clock (0 when there is no desktop), so tests
// decide it; on Win32 it is the local time of the system clock.
#include <cstdint>

namespace plat {

inline constexpr std::uint32_t MillisecondsPerDay = 24u * 60u * 60u * 1000u;

// Milliseconds since local midnight, 0 .. MillisecondsPerDay - 1.
std::uint32_t TimeOfDayMilliseconds() noexcept;

} // namespace plat
