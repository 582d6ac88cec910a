#pragma once
// Small helpers for tests that check pictures by their pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/bitmap.h"
#include "platform/font.h"

namespace test {

// "at (x, y)", for messages of failed pixel checks.
inline std::string Where(int x, int y) {
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A bitmap of one colour.
inline plat::Bitmap24 Filled(int w, int h, plat::Color c) {
    plat::Bitmap24 b(w, h);
    b.Fill(c);
    return b;
}

// A picture whose pixels are all distinct, so a copy shows where each pixel
// came from.
inline plat::Bitmap24 Pattern(int w, int h, int seed = 0) {
    plat::Bitmap24 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, plat::Rgb(x * 7 + 1 + seed, y * 11 + 2, (x + y + seed) % 251));
    return b;
}

// The first and last row of the right-most column that wear colour c; -1
// for both when none does.
inline std::pair<int, int> ColourRows(const plat::Bitmap24& b, plat::Color c) {
    int first = -1, last = -1;
    for (int y = 0; y < b.Height(); ++y)
        if (b.Pixel(b.Width() - 1, y) == c) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

// How many pixels of the part of r inside the bitmap have colour c.
inline int Count(const plat::Bitmap24& b, plat::Color c, const plat::Rect& r) {
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, b.Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, b.Width()); ++x)
            n += b.Pixel(x, y) == c;
    return n;
}

// How many pixels two pictures of one size differ in; -1 for different sizes.
inline int Differences(const plat::Bitmap24& a, const plat::Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

// "" when two pictures are equal, else where they first differ.
inline std::string FirstDifference(const plat::Bitmap24& a, const plat::Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
               std::to_string(b.Width()) + "x" + std::to_string(b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return Where(x, y) + ": " + std::to_string(a.Pixel(x, y)) + " and " +
                       std::to_string(b.Pixel(x, y));
    return "";
}

// The share of ink in a pixel (0 none, 255 solid) when it is the ink blended
// over back by some share, as smoothed text draws the edges of its glyphs; -1
// when it is no such blend (a channel off the line from back to ink by more
// than rounding).
inline int Coverage(plat::Color p, plat::Color back, plat::Color ink) {
    const int pc[3] = {plat::RedOf(p), plat::GreenOf(p), plat::BlueOf(p)};
    const int bc[3] = {plat::RedOf(back), plat::GreenOf(back), plat::BlueOf(back)};
    const int ic[3] = {plat::RedOf(ink), plat::GreenOf(ink), plat::BlueOf(ink)};
    // The share from the channel where ink and back lie furthest apart.
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(ic[c] - bc[c]) > std::abs(ic[widest] - bc[widest])) widest = c;
    const int span = ic[widest] - bc[widest];
    if (span == 0) return p == back ? 0 : -1;
    const double share = static_cast<double>(pc[widest] - bc[widest]) / span;
    if (share < -0.002 || share > 1.002) return -1;
    for (int c = 0; c < 3; ++c)
        if (std::abs(bc[c] + (ic[c] - bc[c]) * share - pc[c]) > 1.01) return -1;
    return std::clamp(static_cast<int>(std::lround(share * 255)), 0, 255);
}

// How many pixels of the part of r inside the bitmap are ink over back with a
// share of at least least (1 counts every touched pixel, 128 those at least
// half covered: a glyph found by its coverage).
inline int CountCovered(const plat::Bitmap24& b, plat::Color back, plat::Color ink,
                        const plat::Rect& r, int least = 128) {
    int n = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, b.Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, b.Width()); ++x)
            n += Coverage(b.Pixel(x, y), back, ink) >= least;
    return n;
}

// The colours the text tests draw with: a sentinel no output writes, the
// band of opaque output, and the ink.
namespace text {
constexpr plat::Color Sentinel = plat::Rgb(1, 2, 3);
constexpr plat::Color Band = plat::Rgb(0, 0, 160);
constexpr plat::Color Ink = plat::Rgb(255, 255, 0);
} // namespace text

inline plat::FontSpec Font(const std::string& name, int points, int style = 0,
                           plat::Color color = text::Ink) {
    plat::FontSpec f;
    f.Name = name;
    f.Size = points;
    f.Style = style;
    f.FontColor = color;
    return f;
}

} // namespace test
