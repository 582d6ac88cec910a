#pragma once
// A layer of 32-bit pixel words for the spectrum: bits 0-7 blue, 8-15 green,
// 16-23 red, 24-30 opacity (0..127), bit 31 the front flag, so that one read
// gives colour and blending together. Row 0 is the top row.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cantix {

inline constexpr std::uint32_t LayerFrontFlag = 0x80000000u;
inline constexpr std::uint32_t LayerColourMask = 0x00FFFFFFu;

constexpr std::uint32_t LayerWord(int topByte, int red, int green, int blue) {
    return (static_cast<std::uint32_t>(topByte & 0xFF) << 24) |
           (static_cast<std::uint32_t>(red & 0xFF) << 16) |
           (static_cast<std::uint32_t>(green & 0xFF) << 8) |
           static_cast<std::uint32_t>(blue & 0xFF);
}

class TVisLayer {
public:
    TVisLayer() = default;
    // All words zero; negative sizes count as 0.
    TVisLayer(int width, int height);

    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    void Clear();
    std::uint32_t* Row(int y) { return Pixels.data() + static_cast<std::ptrdiff_t>(y) * Width; }
    const std::uint32_t* Row(int y) const {
        return Pixels.data() + static_cast<std::ptrdiff_t>(y) * Width;
    }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

} // namespace cantix
