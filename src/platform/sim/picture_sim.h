#pragma once
// The simulation's decoder of bitmap files held in memory, the one that
// plat::LoadBitmapFile and the built-in pictures go through (also driven
// directly by the fuzz target).
#include <cstdint>
#include <span>

#include "platform/picture.h"

namespace plat::sim {

// Checks the bytes as a bitmap file and decodes them; never throws.
LoadedPicture DecodeBitmapBytes(std::span<const std::uint8_t> bytes) noexcept;

} // namespace plat::sim
