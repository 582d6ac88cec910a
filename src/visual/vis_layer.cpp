/*
 * Builds a zero-filled pixel layer and resets it to zero without changing its size.
 */
#include "visual/vis_layer.h"

#include <algorithm>

namespace cantix {

TVisLayer::TVisLayer(int width, int height)
    : Width(std::max(width, 0)), Height(std::max(height, 0)),
      Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0u) {
    // A 5 x 0 layer becomes 0 x 0.
    if (Width == 0 || Height == 0) Width = Height = 0;
}

void TVisLayer::Clear() {
    std::fill(Pixels.begin(), Pixels.end(), 0u);
}

} // namespace cantix
