#pragma once
// Text that reads on any background: the glyphs' coverage, a dark outline
// around them (the coverage grown by a few pixels) and a soft shadow below
// and to the right (the outline blurred and moved), composed into a picture
// with alpha whose background stays fully transparent. The arithmetic is the
// same on every backend; only the coverage comes from the text engine.
#include <cstdint>
#include <vector>

#include "platform/layered_window.h"
#include "platform/text.h"
#include "platform/types.h"

namespace cantix {

// How the outline and shadow are drawn for a font of a pixel size.
struct TOutlineStyle {
    int Outline = 2;      // pixels the outline reaches beyond the glyphs
    int Blur = 2;         // radius of each of the shadow's two box blurs
    int ShadowOffset = 2; // pixels the shadow lies right of and below the text
    int ShadowAlpha = 160;
    int OutlineGrey = 16; // the outline's colour, a near black
    static TOutlineStyle ForFontPixels(int pixels);
    // How far outline and shadow reach beyond the glyphs' coverage.
    int Reach() const { return Outline + 2 * Blur + ShadowOffset; }
};

// The layers of a picture of outlined text, each one byte per pixel over
// the picture's size: the text's coverage, and what lies under the text
// (the outline over the shadow) as its alpha and its premultiplied grey.
class TOutlinedText {
public:
    TOutlinedText() = default;
    TOutlinedText(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Adds the glyphs' coverage with the mask's cell at (x, y).
    void Stamp(const plat::CoverageMask& mask, int x, int y);
    // Grows the outline and casts the shadow from the coverage within the
    // area (and as far beyond it as they reach).
    void BuildHalo(const TOutlineStyle& style, plat::Rect area);
    // Colours the text into the picture (of the same size) over the rows
    // [top, bottom) and the columns [left, right): those before border in
    // sung, the rest in unsung; outline and shadow under it.
    void ColourInto(plat::Picture32& picture, int top, int bottom, int left, int right, int border,
                    plat::Color sung, plat::Color unsung) const;

    std::uint8_t Text(int x, int y) const { return text_[Index(x, y)]; }
    std::uint8_t UnderAlpha(int x, int y) const { return underAlpha_[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> text_;
    std::vector<std::uint8_t> underAlpha_;
    std::vector<std::uint8_t> underGrey_; // premultiplied
};

// The largest value of each row's window [x - r, x + r] (clipped to the
// row), then of each column's: a square of side 2r + 1 around every pixel.
void GrowSquare(std::vector<std::uint8_t>& plane, int width, int height, int r);
// The mean over each pixel's window [x - r, x + r], rows then columns, with
// the plane taken as 0 beyond its edges.
void BoxBlur(std::vector<std::uint8_t>& plane, int width, int height, int r);

} // namespace cantix
