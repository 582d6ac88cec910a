#pragma once
// The random source of the plug-in: a 32-bit linear congruential generator
// with the same sequence on every backend, so that a seed gives the same
// numbers in the simulation and on Win32. Not for anything that needs
// unpredictable numbers; the visualisation only scatters pixels with it.
#include <cstdint>

namespace plat {

class Random {
public:
    explicit Random(std::uint32_t seed = 0) : state_(seed) {}

    void Seed(std::uint32_t seed) { state_ = seed; }

    // A uniform integer in 0 .. range - 1 (0 when range is 0): the next
    // state scaled by range, so the high bits of the state decide, which in
    // this generator are the well-mixed ones.
    std::uint32_t Below(std::uint32_t range) {
        state_ = state_ * 0x08088405u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{state_} * range) >> 32);
    }

private:
    std::uint32_t state_;
};

} // namespace plat
