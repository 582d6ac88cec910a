#pragma once
// Text in a font: the extent of a text and its output into a Bitmap24, the
// way GDI's GetTextExtentPoint32 and ExtTextOut measure and draw it.
//
// Texts are bytes in the ANSI code page (Windows-1252 in the simulation), or
// UTF-8 where the call is told so: the wide calls on Win32, where GDI's font
// linking supplies characters the chosen font lacks; in the simulation a
// character the chosen font lacks is drawn from an installed font that has it,
// at the same size on the same baseline, and one no font has as the chosen
// font's missing-character box. A character of the code page draws in UTF-8 as
// its byte does in the code page; an invalid UTF-8 byte stands for U+FFFD. The
// cell's height is always the chosen font's. Sizes are in points at the
// font's own resolution (FontSpec::Dpi), else the screen's (96 pixels per
// inch in the simulation): a font of p points at d DPI has an em of
// round(p * d / 72) pixels. The cell of a text is its
// width (the sum of the glyphs' advances, each a whole number of pixels) by
// the font's height (ascent plus descent); x and y name the cell's top-left
// corner, so the baseline lies ascent pixels below y.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/font.h"
#include "platform/types.h"

namespace plat {

class Bitmap24;

// Point sizes outside this range are drawn at the nearest size inside it (the
// plug-in asks for 5 to 30 points; a size of 0 or less, or a huge one, would
// otherwise name no sensible font).
constexpr int MinFontPoints = 1;
constexpr int MaxFontPoints = 500;
constexpr int ClampFontPoints(int points) {
    return std::clamp(points, MinFontPoints, MaxFontPoints);
}

struct FontMetrics {
    int Ascent = 0;  // pixels from the cell's top to the baseline
    int Descent = 0; // pixels from the baseline to the cell's bottom
    int Height() const { return Ascent + Descent; }
};

// How much of each pixel a text's glyphs cover, 0 (none) to 255 (fully):
// antialiased in grey on both backends (never ClearType's coloured
// fringes), for effects drawn around the text such as outlines and shadows.
// The text's cell lies at Origin, with room around it for glyphs that reach
// outside their cell (an italic's overhang).
struct CoverageMask {
    int Width = 0;
    int Height = 0;
    Point Origin;
    std::vector<std::uint8_t> Alpha; // Width * Height, rows top-down
    std::uint8_t At(int x, int y) const {
        return Alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                     static_cast<std::size_t>(x)];
    }
};

// Owns what text output needs and keeps it for its own lifetime: resolved
// fonts and their rendered glyphs in the simulation, GDI fonts and a memory
// device context on Win32. Each glyph is rendered once per font and size, so
// repeated paints of the same texts cost only the copying of glyph pixels.
// Not thread-safe: the plug-in draws from one thread only.
class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The engine canvases use unless given another. It is made at the first
    // call and lives until ReleaseShared, which the plug-in's library unload
    // calls so that no font, glyph or device context outlives a session; the
    // next call then makes a fresh one.
    static TextEngine& Shared();
    // Ends the shared engine. References to it must not be used after.
    static void ReleaseShared() noexcept;

    FontMetrics Metrics(const FontSpec& font);

    // Width and height of the text's cell; an empty text has width 0 and the
    // font's height.
    Size TextExtent(const FontSpec& font, std::string_view text,
                    TextEncoding encoding = TextEncoding::Ansi);

    // Clipped output (ExtTextOut with ETO_CLIPPED | ETO_OPAQUE): fills clip
    // with *background, then draws the text's glyphs (and its underline or
    // strikeout line) in font.FontColor with the cell at (x, y), cutting
    // everything at clip's edges. Without a background only the glyphs are
    // drawn. Pixels outside clip or outside the bitmap are never touched.
    void TextRect(Bitmap24& target, const FontSpec& font, const Rect& clip, int x, int y,
                  std::string_view text, const Color* background,
                  TextEncoding encoding = TextEncoding::Ansi);

    // Unclipped output at (x, y): fills the text's cell with *background when
    // given, then draws the glyphs (transparent output without one). Only the
    // bitmap's own edges cut it.
    void TextAt(Bitmap24& target, const FontSpec& font, int x, int y, std::string_view text,
                const Color* background, TextEncoding encoding = TextEncoding::Ansi);

    // The coverage of the text's glyphs (underline and strikeout included),
    // as TextAt would draw them, cut at maxWidth pixels of width.
    CoverageMask TextMask(const FontSpec& font, std::string_view text,
                          TextEncoding encoding = TextEncoding::Ansi, int maxWidth = 8192);

    // How much the engine holds: distinct fonts (face, size and style) made
    // ready, fallback fonts included, and glyphs rendered for them.
    std::size_t CachedFonts() const;
    std::size_t CachedGlyphs() const;
    // Bytes of text handed to TextExtent, TextRect and TextAt so far, each
    // call counting its text's length: how much text work a step did, for
    // tests and measurements.
    std::uint64_t TextBytes() const;

    struct Impl;

private:
    // While on, text is drawn with greyscale antialiasing whatever the
    // system's font smoothing is (the backends' own part of TextMask).
    void GreyscaleText(bool on);
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
