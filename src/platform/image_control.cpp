/*
 * Keeps a picture's rectangle on its form and copies the picture's visible part into the form's
 * back buffer. SetBounds stores the edges that the hit test and the painting both work from, and
 * counts real changes in the revision. PaintTo changes nothing in the control and does not look at
 * the visibility flag, so leaving out a hidden control is up to its caller. On destruction the
 * control takes itself off its parent.
 */
#include "platform/image_control.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/control_form.h"

namespace plat {

ImageControl::~ImageControl() {
    if (parent_) parent_->Remove(*this);
}

void ImageControl::SetBounds(int left, int top, int width, int height) {
    // 64-bit sums: a control far off to the right must not wrap around.
    const auto right = static_cast<std::int64_t>(left) + std::max(width, 0);
    const auto bottom = static_cast<std::int64_t>(top) + std::max(height, 0);
    const Rect bounds{left, top, static_cast<int>(std::min<std::int64_t>(right, INT32_MAX)),
                      static_cast<int>(std::min<std::int64_t>(bottom, INT32_MAX))};
    // Compared before the assignment; equal bounds add 0, so setting the same place again does not
    // mark the form's picture as outdated.
    revision_ += bounds != bounds_;
    bounds_ = bounds;
}

bool ImageControl::ContainsPoint(Point p) const {
    return Contains(bounds_, p);
}

void ImageControl::PaintTo(Bitmap24& back) const {
    // The visible part: the control's rectangle, the picture's extent from
    // the control's corner, and the buffer.
    const std::int64_t pictureRight = static_cast<std::int64_t>(bounds_.Left) + picture_.Width();
    const std::int64_t pictureBottom = static_cast<std::int64_t>(bounds_.Top) + picture_.Height();
    Rect area = Intersect(bounds_, back.Bounds());
    // An empty picture puts this edge at or left of area.Left, which the emptiness test below
    // catches.
    area.Right = static_cast<int>(std::min<std::int64_t>(area.Right, pictureRight));
    area.Bottom = static_cast<int>(std::min<std::int64_t>(area.Bottom, pictureBottom));
    if (IsEmpty(area)) return;

    // With the control at Left -10 the area starts at 0, so each row skips the picture's first 10
    // columns.
    const int srcX = area.Left - bounds_.Left;
    const std::size_t bytes = static_cast<std::size_t>(area.Width()) * 3;
    const auto tb = static_cast<std::uint8_t>(BlueOf(transparentColor_));
    const auto tg = static_cast<std::uint8_t>(GreenOf(transparentColor_));
    const auto tr = static_cast<std::uint8_t>(RedOf(transparentColor_));
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint8_t* from = picture_.Row(y - bounds_.Top) + srcX * 3;
        std::uint8_t* to = back.Row(y) + static_cast<std::ptrdiff_t>(area.Left) * 3;
        if (!transparent_) {
            std::memcpy(to, from, bytes);
            continue;
        }
        // A pixel is left out only when blue, green and red all match.
        for (std::size_t i = 0; i < bytes; i += 3)
            if (from[i] != tb || from[i + 1] != tg || from[i + 2] != tr)
                std::memcpy(to + i, from + i, 3);
    }
}

} // namespace plat
