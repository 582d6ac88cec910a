#include "platform/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text.h"

namespace plat {

namespace {

using i64 = std::int64_t;

// GDI accepts coordinates of 27 bits; beyond them its results are undefined.
// Holding coordinates to that range also keeps every product below 2^63.
constexpr i64 CoordLimit = (i64{1} << 27) - 1;
constexpr int MaxPenWidth = 255;

i64 Coord(i64 v) {
    return std::clamp(v, -CoordLimit, CoordLimit);
}

// Integer division rounding to the nearest integer, halves upward.
i64 RoundDiv(i64 num, i64 den) {
    // den > 0 here.
    const i64 twice = 2 * num + den;
    const i64 q = twice / (2 * den);
    return (twice % (2 * den) < 0) ? q - 1 : q;
}

void PutPixel(Bitmap24& bmp, i64 x, i64 y, Color color) {
    if (x < 0 || y < 0 || x >= bmp.Width() || y >= bmp.Height()) return;
    std::uint8_t* p = bmp.Row(static_cast<int>(y)) + x * 3;
    p[0] = static_cast<std::uint8_t>(BlueOf(color));
    p[1] = static_cast<std::uint8_t>(GreenOf(color));
    p[2] = static_cast<std::uint8_t>(RedOf(color));
}

bool Inside(const Bitmap24& bmp, i64 x, i64 y) {
    return x >= 0 && y >= 0 && x < bmp.Width() && y < bmp.Height();
}

// A thin line with both ends inside the bitmap, the end point only with
// withEnd: every point between lies inside too, so none is clipped. Step i
// lies RoundDiv(i x minorDelta, n) across, by a remainder in [0, 2n) that
// moves by 2 minorDelta a step (at most 2n either way); at step 0 it is n,
// the rounding's half.
void ThinLineInside(Bitmap24& bmp, Color color, int x0, int y0, int x1, int y1, bool withEnd) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady;
    const std::ptrdiff_t stride = bmp.Stride();
    const std::ptrdiff_t majorStep = xMajor ? (dx > 0 ? 3 : -3) : (dy > 0 ? stride : -stride);
    const std::ptrdiff_t minorStep = xMajor ? stride : 3; // the positive minor direction
    const int wrap = 2 * n, grow = 2 * (xMajor ? dy : dx);
    const auto blue = static_cast<std::uint8_t>(BlueOf(color));
    const auto green = static_cast<std::uint8_t>(GreenOf(color));
    const auto red = static_cast<std::uint8_t>(RedOf(color));
    std::uint8_t* p = bmp.Row(y0) + static_cast<std::ptrdiff_t>(x0) * 3;
    const int last = withEnd ? n : n - 1;
    int rest = n;
    for (int i = 0;; ++i) {
        p[0] = blue;
        p[1] = green;
        p[2] = red;
        if (i >= last) break;
        p += majorStep;
        rest += grow;
        if (rest >= wrap) {
            rest -= wrap;
            p += minorStep;
        } else if (rest < 0) {
            rest += wrap;
            p -= minorStep;
        }
    }
}

// Maps the destination range [d0, d0 + dn) onto the source range
// [s0, s0 + sn) by nearest pixel centres; flip runs the source backwards.
// Only the destination indexes in [lo, hi) are mapped.
std::vector<i64> NearestMap(i64 d0, i64 dn, i64 s0, i64 sn, bool flip, i64 lo, i64 hi) {
    std::vector<i64> map;
    map.reserve(static_cast<std::size_t>(std::max<i64>(hi - lo, 0)));
    for (i64 d = lo; d < hi; ++d) {
        const i64 u = d - d0;
        i64 s = ((2 * u + 1) * sn) / (2 * dn);
        if (flip) s = sn - 1 - s;
        map.push_back(s0 + s);
    }
    return map;
}

} // namespace

Canvas::Canvas(Bitmap24& target) : target_(&target), engine_(nullptr) {}
Canvas::Canvas(Bitmap24& target, TextEngine& engine) : target_(&target), engine_(&engine) {}

TextEngine& Canvas::Engine() const {
    return engine_ ? *engine_ : TextEngine::Shared();
}

void Canvas::SetPenWidth(int width) {
    penWidth_ = std::clamp(width, 1, MaxPenWidth);
}

void Canvas::SetBrushColor(Color color) {
    brushColor_ = color & 0xFFFFFF;
    textBackground_ = brushColor_;
}

void Canvas::FillRect(const Rect& r) {
    if (brushClear_) return;
    target_->FillRect(r, brushColor_);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    const i64 l = Coord(std::min(left, right)), r = Coord(std::max(left, right));
    const i64 t = Coord(std::min(top, bottom)), b = Coord(std::max(top, bottom));
    if (l == r || t == b) return;
    if (!brushClear_)
        target_->FillRect(Rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                               static_cast<int>(b)},
                          brushColor_);
    const Point tl{static_cast<int>(l), static_cast<int>(t)};
    const Point tr{static_cast<int>(r - 1), static_cast<int>(t)};
    const Point br{static_cast<int>(r - 1), static_cast<int>(b - 1)};
    const Point bl{static_cast<int>(l), static_cast<int>(b - 1)};
    Stroke(tl, tr, true);
    Stroke(tr, br, true);
    Stroke(br, bl, true);
    Stroke(bl, tl, true);
}

Color Canvas::Pixel(int x, int y) const {
    return target_->Contains(x, y) ? target_->Pixel(x, y) : ClrInvalid;
}

void Canvas::SetPixel(int x, int y, Color color) {
    target_->SetPixel(x, y, color & 0xFFFFFF);
}

void Canvas::LineTo(int x, int y) {
    Stroke(penPos_, Point{x, y}, false);
    penPos_ = Point{x, y};
}

void Canvas::Polyline(std::span<const Point> points) {
    Bitmap24& bmp = *target_;
    const bool thin = penWidth_ == 1;
    const unsigned width = static_cast<unsigned>(bmp.Width());
    const unsigned height = static_cast<unsigned>(bmp.Height());
    const auto blue = static_cast<std::uint8_t>(BlueOf(penColor_));
    const auto green = static_cast<std::uint8_t>(GreenOf(penColor_));
    const auto red = static_cast<std::uint8_t>(RedOf(penColor_));
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point from = points[i - 1], to = points[i];
        // A step to a neighbouring pixel draws its first point alone.
        if (thin && static_cast<unsigned>(to.X - from.X + 1) <= 2 &&
            static_cast<unsigned>(to.Y - from.Y + 1) <= 2 && (from.X != to.X || from.Y != to.Y) &&
            static_cast<unsigned>(from.X) < width && static_cast<unsigned>(from.Y) < height) {
            std::uint8_t* p = bmp.Row(from.Y) + static_cast<std::ptrdiff_t>(from.X) * 3;
            p[0] = blue;
            p[1] = green;
            p[2] = red;
            continue;
        }
        // Most lines of a polyline are short and inside: the common case
        // without the clipping's setup.
        if (thin && (from.X != to.X || from.Y != to.Y) && Inside(bmp, from.X, from.Y) &&
            Inside(bmp, to.X, to.Y))
            ThinLineInside(bmp, penColor_, from.X, from.Y, to.X, to.Y, false);
        else
            Stroke(from, to, false);
    }
}

// One pen stamp: a pixel for a thin pen, a disc of the pen's width otherwise.
void Canvas::Dot(int x, int y) {
    Bitmap24& bmp = *target_;
    if (penWidth_ == 1) {
        PutPixel(bmp, x, y, penColor_);
        return;
    }
    // Pixel offsets lo .. hi around (x, y); the disc's centre is the centre
    // of that block, and a pixel is covered when its own centre lies inside.
    const int lo = -(penWidth_ / 2);
    const int hi = (penWidth_ - 1) / 2;
    const double centre = (lo + hi + 1) / 2.0;
    const double radius2 = penWidth_ * penWidth_ / 4.0;
    for (int oy = lo; oy <= hi; ++oy) {
        const i64 row = static_cast<i64>(y) + oy;
        if (row < 0 || row >= bmp.Height()) continue;
        const double ry = oy + 0.5 - centre;
        for (int ox = lo; ox <= hi; ++ox) {
            const double rx = ox + 0.5 - centre;
            if (rx * rx + ry * ry <= radius2)
                PutPixel(bmp, static_cast<i64>(x) + ox, row, penColor_);
        }
    }
}

// A line from `from` to `to` along the major axis, one stamp per step; the
// end point is drawn only when lastPoint is set or the pen is wide (its round
// end covers it). Only the steps whose stamp can reach the bitmap are walked,
// so the cost is bounded by the bitmap's size, not the line's length. Step i
// lies at minor0 + RoundDiv(i x minorDelta, n) across; the quotient and its
// remainder are carried from step to step rather than divided out each time.
void Canvas::Stroke(Point from, Point to, bool lastPoint) {
    Bitmap24& bmp = *target_;
    if (bmp.Empty()) return;
    const i64 x0 = Coord(from.X), y0 = Coord(from.Y), x1 = Coord(to.X), y1 = Coord(to.Y);
    const i64 dx = x1 - x0, dy = y1 - y0;
    const bool wide = penWidth_ > 1;
    const bool withEnd = lastPoint || wide;
    if (dx == 0 && dy == 0) {
        if (withEnd) Dot(static_cast<int>(x0), static_cast<int>(y0));
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const i64 minorDelta = xMajor ? dy : dx;
    if (!wide && Inside(bmp, x0, y0) && Inside(bmp, x1, y1)) {
        ThinLineInside(bmp, penColor_, static_cast<int>(x0), static_cast<int>(y0),
                       static_cast<int>(x1), static_cast<int>(y1), withEnd);
        return;
    }
    const i64 reach = penWidth_ / 2 + 1;
    const i64 major0 = xMajor ? x0 : y0;
    const i64 step = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 minor0 = xMajor ? y0 : x0;
    const i64 majorSize = xMajor ? bmp.Width() : bmp.Height();
    const i64 minorSize = xMajor ? bmp.Height() : bmp.Width();

    // Steps i in [0, n) (or [0, n]) whose major coordinate lies in
    // [-reach, majorSize + reach).
    i64 first = 0, last = withEnd ? n : n - 1;
    if (step > 0) {
        first = std::max(first, -reach - major0);
        last = std::min(last, majorSize + reach - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorSize + reach - 1));
        last = std::min(last, major0 + reach);
    }
    if (first > last) return;
    // RoundDiv(i x minorDelta, n) = floor((2 i minorDelta + n) / 2n): the
    // quotient and a remainder in [0, 2n), which moves by 2 minorDelta (at
    // most 2n either way) a step.
    const i64 wrap = 2 * n, grow = 2 * minorDelta;
    i64 offset = RoundDiv(first * minorDelta, n);
    i64 rest = 2 * first * minorDelta + n - offset * wrap;
    for (i64 i = first; i <= last; ++i) {
        const i64 major = major0 + step * i;
        const i64 minor = minor0 + offset;
        if (minor >= -reach && minor < minorSize + reach) {
            if (xMajor)
                Dot(static_cast<int>(major), static_cast<int>(minor));
            else
                Dot(static_cast<int>(minor), static_cast<int>(major));
        }
        rest += grow;
        if (rest >= wrap) {
            rest -= wrap;
            ++offset;
        } else if (rest < 0) {
            rest += wrap;
            --offset;
        }
    }
}

void Canvas::CopyRect(const Rect& dest, const Bitmap24& source, const Rect& sourceRect) {
    Bitmap24& bmp = *target_;
    const i64 dl = Coord(dest.Left), dr = Coord(dest.Right);
    const i64 dt = Coord(dest.Top), db = Coord(dest.Bottom);
    const i64 sl = Coord(sourceRect.Left), sr = Coord(sourceRect.Right);
    const i64 st = Coord(sourceRect.Top), sb = Coord(sourceRect.Bottom);
    if (dl == dr || dt == db || sl == sr || st == sb || bmp.Empty() || source.Empty()) return;

    const bool self = &source == target_;
    const bool flipX = (dr < dl) != (sr < sl);
    const bool flipY = (db < dt) != (sb < st);
    const i64 dx0 = std::min(dl, dr), dw = std::llabs(dr - dl);
    const i64 dy0 = std::min(dt, db), dh = std::llabs(db - dt);
    const i64 sx0 = std::min(sl, sr), sw = std::llabs(sr - sl);
    const i64 sy0 = std::min(st, sb), sh = std::llabs(sb - st);

    const i64 xLo = std::max<i64>(dx0, 0), xHi = std::min<i64>(dx0 + dw, bmp.Width());
    const i64 yLo = std::max<i64>(dy0, 0), yHi = std::min<i64>(dy0 + dh, bmp.Height());
    if (xLo >= xHi || yLo >= yHi) return;

    if (!flipX && !flipY && dw == sw && dh == sh) {
        // One to one: whole row pieces, clipped on both sides. Within one
        // bitmap the rows are taken in the order that reads each source row
        // before it is overwritten, and memmove copes with the overlap inside
        // a row, so the result is a plain copy of the original.
        const i64 cxLo = std::max(xLo, dx0 - sx0), cxHi = std::min(xHi, dx0 - sx0 + source.Width());
        const i64 cyLo = std::max(yLo, dy0 - sy0),
                  cyHi = std::min(yHi, dy0 - sy0 + source.Height());
        if (cxLo >= cxHi || cyLo >= cyHi) return;
        const std::size_t bytes = static_cast<std::size_t>(cxHi - cxLo) * 3;
        const bool upward = self && dy0 > sy0; // the destination lies lower
        for (i64 i = 0; i < cyHi - cyLo; ++i) {
            const i64 y = upward ? cyHi - 1 - i : cyLo + i;
            const std::uint8_t* from =
                source.Row(static_cast<int>(y - dy0 + sy0)) + (cxLo - dx0 + sx0) * 3;
            std::memmove(bmp.Row(static_cast<int>(y)) + cxLo * 3, from, bytes);
        }
        return;
    }

    // Stretching or mirroring a bitmap onto itself reads from a copy of its
    // bytes (plain memory: no second OS bitmap), so that overlapping areas
    // come out as a copy of the original.
    std::vector<std::uint8_t> snapshot;
    const std::uint8_t* srcData = source.Data();
    if (self) {
        snapshot.assign(source.Data(),
                        source.Data() + static_cast<std::size_t>(source.Stride()) *
                                            static_cast<std::size_t>(source.Height()));
        srcData = snapshot.data();
    }
    const std::vector<i64> cols = NearestMap(dx0, dw, sx0, sw, flipX, xLo, xHi);
    const std::vector<i64> rows = NearestMap(dy0, dh, sy0, sh, flipY, yLo, yHi);
    for (i64 y = yLo; y < yHi; ++y) {
        const i64 sy = rows[static_cast<std::size_t>(y - yLo)];
        if (sy < 0 || sy >= source.Height()) continue;
        const std::uint8_t* from = srcData + sy * source.Stride();
        std::uint8_t* to = bmp.Row(static_cast<int>(y));
        for (i64 x = xLo; x < xHi; ++x) {
            const i64 sx = cols[static_cast<std::size_t>(x - xLo)];
            if (sx < 0 || sx >= source.Width()) continue;
            std::memcpy(to + x * 3, from + sx * 3, 3);
        }
    }
}

void Canvas::Draw(int x, int y, const Bitmap24& source) {
    const i64 right = Coord(static_cast<i64>(Coord(x)) + source.Width());
    const i64 bottom = Coord(static_cast<i64>(Coord(y)) + source.Height());
    // Near the coordinate limit the rectangle would shrink and stretch the
    // picture; such a picture lies far outside any bitmap anyway.
    if (right - Coord(x) != source.Width() || bottom - Coord(y) != source.Height()) return;
    CopyRect(Rect{x, y, static_cast<int>(right), static_cast<int>(bottom)}, source,
             source.Bounds());
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap24& source) {
    CopyRect(dest, source, source.Bounds());
}

Size Canvas::TextExtent(std::string_view text) const {
    return Engine().TextExtent(font_, text);
}

void Canvas::TextAt(int x, int y, std::string_view text) {
    Engine().TextAt(*target_, font_, x, y, text, brushClear_ ? nullptr : &textBackground_);
}

void Canvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
    Engine().TextRect(*target_, font_, clip, x, y, text, brushClear_ ? nullptr : &textBackground_);
}

} // namespace plat
