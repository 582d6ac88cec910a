#pragma once
// Drawing on a Bitmap24 the way a class library's canvas draws on a device
// context: a pen for lines and outlines, a brush for fills, a font for text.
// Everything is clipped to the bitmap; no coordinates, however far off, make
// it read or write outside the bitmap's pixels. Coordinates beyond
// +-(2^27 - 1), GDI's own limit, are moved to that limit first.
//
// Lines follow GDI's rules: LineTo and Polyline leave out the last point of
// each line (so joined lines do not draw a pixel twice), rectangles cover
// Left .. Right - 1 and Top .. Bottom - 1. A pen wider than one pixel draws
// round-ended strokes of its width centred on the line.
#include <span>
#include <string_view>

#include "platform/font.h"
#include "platform/types.h"

namespace plat {

class Bitmap24;
class TextEngine;

// What GetPixel answers for a point outside the bitmap.
constexpr Color ClrInvalid = 0xFFFFFFFF;

class Canvas {
public:
    // The canvas draws on target, which must outlive it; the target may be
    // resized in between (every call uses its current size). Text goes
    // through engine, the shared one unless another is given (taken at the
    // first text call, so a canvas that draws no text never starts one).
    explicit Canvas(Bitmap24& target);
    Canvas(Bitmap24& target, TextEngine& engine);

    Bitmap24& Target() const { return *target_; }

    // --- pen and brush -----------------------------------------------------
    Color PenColor() const { return penColor_; }
    void SetPenColor(Color color) { penColor_ = color & 0xFFFFFF; }
    int PenWidth() const { return penWidth_; }
    // Widths below 1 draw as 1, as GDI draws a pen of width 0.
    void SetPenWidth(int width);

    Color BrushColor() const { return brushColor_; }
    // Selecting a brush colour also makes it the text background, as a
    // canvas does when it selects its brush into the device context.
    void SetBrushColor(Color color);
    // A clear brush fills nothing and draws text transparently.
    bool BrushClear() const { return brushClear_; }
    void SetBrushClear(bool clear) { brushClear_ = clear; }

    // --- shapes --------------------------------------------------------------
    // Fills r with the brush (nothing for a clear brush or an inverted r).
    void FillRect(const Rect& r);
    // Outline with the pen, inside with the brush; corners in either order.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const Rect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }

    // ClrInvalid outside the bitmap.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    Point PenPos() const { return penPos_; }
    void MoveTo(int x, int y) { penPos_ = Point{x, y}; }
    // A line from the pen position to (x, y), which becomes the pen position.
    void LineTo(int x, int y);
    // Lines through the points in order; the pen position is left alone.
    void Polyline(std::span<const Point> points);

    // --- pictures ------------------------------------------------------------
    // Plain copy of the source's sourceRect into dest, stretched (nearest
    // pixel) when the sizes differ and mirrored when one of the rectangles is
    // inverted. Source pixels outside the source bitmap leave the destination
    // as it was. The source may be the canvas's own bitmap.
    void CopyRect(const Rect& dest, const Bitmap24& source, const Rect& sourceRect);
    // The whole source at its own size with its top-left corner at (x, y).
    void Draw(int x, int y, const Bitmap24& source);
    // The whole source stretched over dest.
    void StretchDraw(const Rect& dest, const Bitmap24& source);

    // --- text ----------------------------------------------------------------
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font) { font_ = font; }
    // The colour that opaque text output fills behind the glyphs
    // (SetBkColor); SetBrushColor sets it too.
    Color TextBackground() const { return textBackground_; }
    void SetTextBackground(Color color) { textBackground_ = color & 0xFFFFFF; }

    Size TextExtent(std::string_view text) const;
    int TextWidth(std::string_view text) const { return TextExtent(text).Width; }
    int TextHeight(std::string_view text) const { return TextExtent(text).Height; }
    // The text's cell at (x, y): opaque in the text background unless the
    // brush is clear, then transparent. (A canvas's TextOut; the name keeps
    // clear of the TextOut macro of <windows.h>.)
    void TextAt(int x, int y, std::string_view text);
    // Clipped, opaque output: clip is filled with the text background, then
    // the text is drawn at (x, y) and cut at clip's edges.
    void TextRect(const Rect& clip, int x, int y, std::string_view text);

private:
    TextEngine& Engine() const;
    void Stroke(Point from, Point to, bool lastPoint);
    void Dot(int x, int y);

    Bitmap24* target_;
    TextEngine* engine_; // null: the shared engine
    Color penColor_ = 0;
    int penWidth_ = 1;
    Color brushColor_ = 0xFFFFFF;
    bool brushClear_ = false;
    Color textBackground_ = 0xFFFFFF;
    Point penPos_;
    FontSpec font_;
};

} // namespace plat
