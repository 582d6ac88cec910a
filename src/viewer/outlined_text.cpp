/*
 * Turns glyph coverage into outlined, shadowed text as premultiplied 32-bit pixels. Glyphs are
 * first stamped into a text plane; the halo step then derives from it the alpha and grey of what
 * lies under the text, and colouring blends the two into a picture. Stamping must therefore come
 * before the halo, and the halo before colouring. Colouring changes none of the planes, so the
 * boundary between the two text colours can move without the halo being built again.
 */
#include "viewer/outlined_text.h"

#include <algorithm>

#include "platform/bitmap.h"

namespace cantix {

namespace {

// One pass of a filter along each row.
template <class Filter>
void AlongRows(std::vector<std::uint8_t>& plane, int width, int height, Filter&& filter) {
    // The filter reads a copy of the row because it needs neighbours that writing in place would
    // already have changed. It must set every element of out, which still holds the previous row's
    // result.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* first = plane.data() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy_n(first, width, line.begin());
        filter(line, out);
        std::copy(out.begin(), out.end(), first);
    }
}

} // namespace

// A sixteenth of the font's pixels, rounded to the nearest and at least 1: 23 gives 31 / 16 = 1,
// 24 gives 2 and 40 gives 3.
TOutlineStyle TOutlineStyle::ForFontPixels(int pixels) {
    TOutlineStyle s;
    s.Outline = std::max(1, (pixels + 8) / 16);
    s.Blur = std::max(1, (pixels + 8) / 16);
    s.ShadowOffset = std::max(1, (pixels + 8) / 16);
    return s;
}

// Gives each pixel the largest value in the square reaching r pixels to every side, cut off at the
// plane's edges. The largest of a square is the largest of its rows' largest, so a pass along the
// rows and one along the columns suffice.
void GrowSquare(std::vector<std::uint8_t>& plane, int width, int height, int r) {
    if (r <= 0) return;
    auto grow = [r](const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
        const int n = static_cast<int>(in.size());
        for (int i = 0; i < n; ++i) {
            const auto from = in.begin() + std::max(0, i - r);
            const auto to = in.begin() + std::min(n, i + r + 1);
            out[static_cast<std::size_t>(i)] = *std::max_element(from, to);
        }
    };
    AlongRows(plane, width, height, grow);
    // The columns row by row, which walks the plane in its memory order.
    const std::vector<std::uint8_t> in = plane;
    // Rows are read from the copy: one already grown in plane would pass its values on and spread
    // them further than r.
    const auto row = [&](int y) { return in.data() + static_cast<std::ptrdiff_t>(y) * width; };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = plane.data() + static_cast<std::ptrdiff_t>(y) * width;
        const int from = std::max(0, y - r), to = std::min(height, y + r + 1);
        std::copy_n(row(from), width, out);
        for (int k = from + 1; k < to; ++k) {
            const std::uint8_t* other = row(k);
            for (int x = 0; x < width; ++x)
                out[x] = std::max(out[x], other[x]);
        }
    }
}

void BoxBlur(std::vector<std::uint8_t>& plane, int width, int height, int r) {
    if (r <= 0) return;
    const int side = 2 * r + 1;
    // The rounded mean of every sum a window can have, looked up instead of
    // divided per pixel.
    std::vector<std::uint8_t> mean(static_cast<std::size_t>(255 * side + 1));
    // With r = 1 the side is 3: a sum of 255 gives 256 / 3 = 85, and the highest sum, 765, gives
    // 255, so the table's last index is 255 * side.
    for (std::size_t sum = 0; sum < mean.size(); ++sum)
        mean[sum] = static_cast<std::uint8_t>((static_cast<int>(sum) + side / 2) / side);
    auto blur = [r, &mean](const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
        const int n = static_cast<int>(in.size());
        // A running sum over the window; beyond the ends counts as 0.
        int sum = 0;
        // Only the first r values are loaded here, since step i itself adds the value at i + r.
        // For r = 1 and the row 255, 0, 0 the sums are 255, 255, 0 and the results 85, 85, 0.
        for (int i = 0; i < std::min(n, r); ++i)
            sum += in[static_cast<std::size_t>(i)];
        for (int i = 0; i < n; ++i) {
            if (i + r < n) sum += in[static_cast<std::size_t>(i + r)];
            if (i - r - 1 >= 0) sum -= in[static_cast<std::size_t>(i - r - 1)];
            out[static_cast<std::size_t>(i)] = mean[static_cast<std::size_t>(sum)];
        }
    };
    AlongRows(plane, width, height, blur);
    // The columns' running sums, kept for a whole row at a time.
    const std::vector<std::uint8_t> in = plane;
    // The rows leaving the window must be subtracted as they were added. In plane they are already
    // blurred, and the sums would drift.
    const auto row = [&](int y) { return in.data() + static_cast<std::ptrdiff_t>(y) * width; };
    std::vector<int> sums(static_cast<std::size_t>(width));
    for (int y = 0; y < std::min(height, r); ++y)
        for (int x = 0; x < width; ++x)
            sums[static_cast<std::size_t>(x)] += row(y)[x];
    for (int y = 0; y < height; ++y) {
        if (y + r < height)
            for (int x = 0; x < width; ++x)
                sums[static_cast<std::size_t>(x)] += row(y + r)[x];
        if (y - r - 1 >= 0)
            for (int x = 0; x < width; ++x)
                sums[static_cast<std::size_t>(x)] -= row(y - r - 1)[x];
        std::uint8_t* out = plane.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = mean[static_cast<std::size_t>(sums[static_cast<std::size_t>(x)])];
    }
}

// A negative size counts as 0. The planes are sized from width_, height_ and text_, so those
// members must be declared before the ones that use them.
TOutlinedText::TOutlinedText(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      text_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      underAlpha_(text_.size()), underGrey_(text_.size()) {}

// Puts the mask's origin at x, y and clips what falls outside the plane. With top = -3, reading
// starts at mask row 3, which lands on row 0.
void TOutlinedText::Stamp(const plat::CoverageMask& mask, int x, int y) {
    const int left = x - mask.Origin.X, top = y - mask.Origin.Y;
    for (int my = std::max(0, -top); my < mask.Height && top + my < height_; ++my)
        for (int mx = std::max(0, -left); mx < mask.Width && left + mx < width_; ++mx) {
            std::uint8_t& t = text_[Index(left + mx, top + my)];
            // placeholder
            t = std::max(t, mask.At(mx, my));
        }
}

void TOutlinedText::BuildHalo(const TOutlineStyle& style, plat::Rect area) {
    // The work covers the area and all the halo can reach from it.
    const int reach = style.Reach();
    const plat::Rect work = plat::Intersect(
        plat::Rect{area.Left - reach, area.Top - reach, area.Right + reach, area.Bottom + reach},
        plat::Rect{0, 0, width_, height_});
    if (plat::IsEmpty(work)) return;
    const int w = work.Width(), h = work.Height();
    std::vector<std::uint8_t> outline(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The filters run on a cut-out of the work rectangle, so their cost follows the area and not
    // the whole plane.
    for (int y = 0; y < h; ++y)
        std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(Index(work.Left, work.Top + y)), w,
                    outline.begin() + static_cast<std::ptrdiff_t>(y) * w);
    GrowSquare(outline, w, h, style.Outline);
    // The shadow: the outline's shape, softened twice (close to a Gaussian)
    // and moved down and right.
    std::vector<std::uint8_t> shadow(outline.size());
    const int d = style.ShadowOffset;
    // Starting at d keeps the source indices from going negative; the first d rows and columns
    // stay 0.
    for (int y = d; y < h; ++y)
        for (int x = d; x < w; ++x)
            shadow[static_cast<std::size_t>(y) * w + x] =
                outline[static_cast<std::size_t>(y - d) * w + (x - d)];
    BoxBlur(shadow, w, h, style.Blur);
    BoxBlur(shadow, w, h, style.Blur);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const int o = outline[i];
            const int s = (shadow[i] * style.ShadowAlpha + 127) / 255;
            // The outline over the shadow, premultiplied; the shadow is black.
            const std::size_t at = Index(work.Left + x, work.Top + y);
            // With o = 128 and s = 100 the shadow adds (100 * 127 + 127) / 255 = 50, making 178.
            // It fills only what the outline leaves open, so the sum cannot pass 255.
            underAlpha_[at] = static_cast<std::uint8_t>(o + (s * (255 - o) + 127) / 255);
            underGrey_[at] = static_cast<std::uint8_t>((style.OutlineGrey * o + 127) / 255);
        }
}

void TOutlinedText::ColourInto(plat::Picture32& picture, int top, int bottom, int left, int right,
                               int border, plat::Color sung, plat::Color unsung) const {
    // One pair of coordinates indexes both the planes and the picture, so the range is held within
    // both; bottom and right are exclusive.
    top = std::max(top, 0);
    bottom = std::min({bottom, height_, picture.Height()});
    left = std::max(left, 0);
    right = std::min({right, width_, picture.Width()});
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = picture.Row(y);
        const std::size_t base = Index(0, y);
        for (int x = left; x < right; ++x) {
            const int a = text_[base + x];
            const int ua = underAlpha_[base + x];
            // Nothing here: fully transparent (no alpha under means no grey).
            if ((a | ua) == 0) {
                // Written, not skipped, so that whatever the picture held here before is cleared.
                row[x] = 0;
                continue;
            }
            const plat::Color c = x < border ? sung : unsung;
            const int keep = 255 - a;
            const int ug = underGrey_[base + x];
            // The text over what lies under it, premultiplied.
            auto part = [&](int colour) { return (colour * a + ug * keep + 127) / 255; };
            row[x] = plat::Premultiplied(part(plat::RedOf(c)), part(plat::GreenOf(c)),
                                         part(plat::BlueOf(c)), a + (ua * keep + 127) / 255);
        }
    }
}

} // namespace cantix
