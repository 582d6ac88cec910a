// Draws the built-in pictures: the default skin, 178 x 81, cut to the layout
// of SkinPieceTable, and the 70 x 65 logo of the about screen. Everything is
// computed from shapes (no text, no fonts), so the output is the same on every
// machine and can be compared byte for byte with the committed files.
//
// It also draws the setup program's pictures from the skin's colours and its
// note emblem: the product's icon at 16, 32, 48 and 256 pixels in one .ico,
// the wizard's side picture and the header picture.
//
//   skin_art write ROOT    writes resources/cantix_skin.bmp, about_logo.bmp and
//                          installer/cantorama.ico, wizard.bmp, header.bmp below
//                          the repository's root
//   skin_art check ROOT    exits 1 unless ROOT holds exactly what write gives
//   skin_art preview DIR   PNG views: both pictures at 1:1 and 4x, the framed
//                          275 x 116 window tiled as the layout does, the icon's
//                          sizes, the wizard and header pictures
//
// The frame is drawn once as a whole virtual window; the skin's border pieces
// are cut from it, so that the pieces meet without seams wherever the layout
// puts them. Tiled pieces have uniform columns (across) or rows (down).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <png.h>

#include "platform/bitmap.h"
#include "platform/picture.h"
#include "platform/sim/snapshot.h"
#include "viewer/skin_layout.h"

namespace {

using plat::Bitmap24;
using plat::Color;
using plat::Rgb;

// --- colour arithmetic -------------------------------------------------------

Color Mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(ch(plat::RedOf(a), plat::RedOf(b)), ch(plat::GreenOf(a), plat::GreenOf(b)),
               ch(plat::BlueOf(a), plat::BlueOf(b)));
}

Color Scale(Color c, double f) {
    auto ch = [f](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return Rgb(ch(plat::RedOf(c)), ch(plat::GreenOf(c)), ch(plat::BlueOf(c)));
}

// The unfocused title bar: the same picture, half desaturated and darker.
Color Dim(Color c) {
    const double grey = 0.30 * plat::RedOf(c) + 0.59 * plat::GreenOf(c) + 0.11 * plat::BlueOf(c);
    const Color g = Rgb(static_cast<int>(grey), static_cast<int>(grey), static_cast<int>(grey));
    return Scale(Mix(c, g, 0.45), 0.68);
}

void Blend(Bitmap24& b, int x, int y, Color c, double alpha) {
    if (alpha <= 0 || !b.Contains(x, y)) return;
    b.SetPixel(x, y, Mix(b.Pixel(x, y), c, alpha));
}

// Coverage of a pixel by a shape, sampled 4 x 4 times.
double Coverage(int x, int y, const std::function<bool(double, double)>& inside) {
    int n = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
    return n / 16.0;
}

void FillShape(Bitmap24& b, const plat::Rect& box, Color c,
               const std::function<bool(double, double)>& inside) {
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x)
            Blend(b, x, y, c, Coverage(x, y, inside));
}

bool InDisc(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A capsule: a rectangle with fully rounded ends along its longer side.
bool InCapsule(double x, double y, double left, double top, double right, double bottom) {
    const double w = right - left, h = bottom - top;
    if (w >= h) {
        const double r = h / 2, cy = top + r;
        const double cx = std::clamp(x, left + r, right - r);
        return InDisc(x, y, cx, cy, r);
    }
    const double r = w / 2, cx = left + r;
    const double cy = std::clamp(y, top + r, bottom - r);
    return InDisc(x, y, cx, cy, r);
}

// --- the frame -----------------------------------------------------------------

constexpr Color Outline = Rgb(22, 22, 24);
constexpr Color InnerEdge = Rgb(34, 34, 36);

// The grey frame's colour by the distance from the window's outer edge (0 is
// the outline) and from the text area (0 is the pixel next to it), on a side
// lit from the top left (lit) or in shade.
Color FrameGrey(int fromOuter, int fromInner, bool lit) {
    if (fromOuter == 0) return Outline;
    if (fromInner == 0) return InnerEdge;
    if (fromInner == 1) return lit ? Rgb(92, 92, 96) : Rgb(200, 200, 204);
    if (fromOuter == 1) return lit ? Rgb(236, 236, 238) : Rgb(84, 84, 88);
    if (fromOuter == 2) return lit ? Rgb(198, 198, 202) : Rgb(124, 124, 128);
    // The body: a soft ridge across the strip, with a groove down the middle
    // of the side strips (rows are all alike, so the sides still tile down).
    const double t = std::abs(fromOuter - fromInner) / 16.0;
    const Color body = Mix(Rgb(178, 178, 184), Rgb(150, 150, 156), t);
    if (fromOuter + fromInner == 17 && fromOuter == 8) return Scale(body, 0.72);
    if (fromOuter + fromInner == 17 && fromOuter == 9) return Mix(body, Rgb(255, 255, 255), 0.45);
    return body;
}

// The orange title bar's colour at row y (0..19) of the focused look; x is
// the distance from the left edge and xr from the right edge of the window.
Color TitleBar(int x, int xr, int y) {
    if (y == 0 || x == 0 || xr == 0) return Outline;
    if (y == 19) return InnerEdge;
    if (y == 18) return Rgb(70, 30, 4);
    Color c;
    if (y == 1)
        c = Rgb(255, 222, 160);
    else if (y == 17)
        c = Rgb(176, 76, 6);
    else {
        // Bright at the top, deep orange at the bottom, with a sheen a third
        // of the way down.
        const double t = (y - 2) / 14.0;
        c = t < 0.35 ? Mix(Rgb(255, 190, 92), Rgb(255, 150, 36), t / 0.35)
                     : Mix(Rgb(255, 150, 36), Rgb(222, 96, 4), (t - 0.35) / 0.65);
        // Fine grooves, as on brushed metal.
        if (y == 6 || y == 9 || y == 12 || y == 15) c = Scale(c, 0.9);
    }
    if (x == 1) c = Mix(c, Rgb(255, 236, 200), 0.6);
    if (xr == 1) c = Scale(c, 0.7);
    return c;
}

// The whole frame of a W x H window (the text area left black).
Bitmap24 DrawFrame(int w, int h, bool focused) {
    Bitmap24 b(w, h);
    const int left = 18, right = 18, top = 20, bottom = 9;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = 0;
            if (y < top) {
                c = TitleBar(x, w - 1 - x, y);
                if (!focused) c = Dim(c);
            } else if (x < left || x >= w - right || y >= h - bottom) {
                // Distances to the outer edge and to the text area, in the
                // nearest direction; the lit sides are left and top.
                const int outL = x, outR = w - 1 - x, outB = h - 1 - y;
                const int inL = left - 1 - x, inR = x - (w - right), inB = y - (h - bottom);
                int fromOuter = std::min({outL, outR, outB});
                int fromInner = std::max({inL, inR, inB});
                bool lit = outL <= std::min(outR, outB);
                // In the bottom corners the inner edge turns by the diagonal.
                if (y >= h - bottom && (x < left || x >= w - right)) {
                    fromInner = std::max(inB, x < left ? inL : inR);
                    lit = x < left && outL < outB;
                } else if (y >= h - bottom) {
                    lit = false;
                }
                c = FrameGrey(fromOuter, fromInner, lit);
            }
            b.SetPixel(x, y, c);
        }
    return b;
}

// --- pieces drawn over the frame ---------------------------------------------

constexpr Color CaptionRim = Rgb(92, 40, 0);

// The caption field: a black capsule over title rows 2..17, whose straight part
// runs from fieldLeft to fieldRight (window x, exclusive) and whose round ends
// stick out by 8 pixels on either side.
void DrawCaptionField(Bitmap24& b, double fieldLeft, double fieldRight, bool focused) {
    const double l = fieldLeft - 8, r = fieldRight + 8;
    const plat::Rect box{static_cast<int>(l) - 1, 1, static_cast<int>(r) + 2, 19};
    // A light lip below and a dark rim, then the black inside.
    FillShape(b, box, focused ? Rgb(255, 200, 120) : Dim(Rgb(255, 200, 120)),
              [&](double x, double y) { return InCapsule(x, y - 0.8, l, 2, r, 18); });
    FillShape(b, box, focused ? CaptionRim : Dim(CaptionRim),
              [&](double x, double y) { return InCapsule(x, y, l, 2, r, 18); });
    FillShape(b, box, 0, [&](double x, double y) { return InCapsule(x, y, l + 1, 3, r - 1, 17); });
}

// The close button: a round red button centred on the piece's hot square.
void DrawCloseButton(Bitmap24& b, double cx, double cy, bool focused) {
    auto look = [focused](Color c) { return focused ? c : Dim(c); };
    const plat::Rect box{static_cast<int>(cx) - 8, static_cast<int>(cy) - 8,
                         static_cast<int>(cx) + 9, static_cast<int>(cy) + 9};
    FillShape(b, box, look(Rgb(255, 214, 150)),
              [&](double x, double y) { return InDisc(x, y - 0.7, cx, cy, 6.2); });
    FillShape(b, box, look(Rgb(60, 16, 4)),
              [&](double x, double y) { return InDisc(x, y, cx, cy, 6.0); });
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            const double cov =
                Coverage(x, y, [&](double px, double py) { return InDisc(px, py, cx, cy, 5.0); });
            // Lit from the top left: a bright spot fading to a deep red.
            const double d = std::hypot(x + 0.5 - (cx - 1.8), y + 0.5 - (cy - 2.2)) / 7.5;
            Blend(b, x, y, look(Mix(Rgb(255, 120, 84), Rgb(150, 20, 10), d)), cov);
        }
    // The cross.
    FillShape(b, box, look(Rgb(255, 244, 232)), [&](double x, double y) {
        const double u = x - cx, v = y - cy;
        return std::abs(u) <= 2.6 && std::abs(v) <= 2.6 &&
               (std::abs(u - v) <= 0.85 || std::abs(u + v) <= 0.85);
    });
}

// The product's emblem, a pair of beamed notes, with its top left at (x0, y0);
// it spans about 12.2 x 12.5 units from (0, 1) on.
bool InNote(double x, double y, double x0, double y0) {
    const bool head1 =
        std::pow((x - (x0 + 2.6)) / 2.6, 2) + std::pow((y - (y0 + 11.6)) / 1.9, 2) <= 1;
    const bool head2 =
        std::pow((x - (x0 + 9.6)) / 2.6, 2) + std::pow((y - (y0 + 10.4)) / 1.9, 2) <= 1;
    const bool stem1 = x >= x0 + 4.1 && x <= x0 + 5.2 && y >= y0 + 2.4 && y <= y0 + 11.6;
    const bool stem2 = x >= x0 + 11.1 && x <= x0 + 12.2 && y >= y0 + 1.2 && y <= y0 + 10.4;
    const double beamTop = y0 + 2.4 - (x - (x0 + 4.1)) * (1.2 / 7.0);
    const bool beam = x >= x0 + 4.1 && x <= x0 + 12.2 && y >= beamTop && y <= beamTop + 2.0;
    return head1 || head2 || stem1 || stem2 || beam;
}

// A small note on the left corner of the title bar.
void DrawCornerNote(Bitmap24& b, double x0, double y0, bool focused) {
    const Color ink = focused ? Rgb(110, 44, 0) : Dim(Rgb(110, 44, 0));
    const plat::Rect box{static_cast<int>(x0) - 1, 1, static_cast<int>(x0) + 14, 19};
    FillShape(b, box, ink, [&](double x, double y) { return InNote(x, y, x0, y0); });
}

// A capsule button on the right-hand rail, at (x, y) of size w x h, with a
// symbol drawn by inside() in the button's own coordinates. Pressed buttons
// sink and light their symbol orange.
void DrawButton(Bitmap24& b, int x, int y, int w, int h, bool pressed,
                const std::function<bool(double, double)>& symbol) {
    const plat::Rect box{x, y, x + w, y + h};
    const double l = x + 0.5, t = y + 0.5, r = x + w - 0.5, bt = y + h - 0.5;
    FillShape(b, box, Rgb(236, 236, 240),
              [&](double px, double py) { return InCapsule(px, py - 0.6, l, t, r, bt); });
    FillShape(b, box, Rgb(40, 40, 44),
              [&](double px, double py) { return InCapsule(px, py, l, t, r, bt); });
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const double cov = Coverage(px, py, [&](double u, double v) {
                return InCapsule(u, v, l + 1, t + 1, r - 1, bt - 1);
            });
            const double k = (py - y) / static_cast<double>(h - 1);
            const Color c = pressed ? Mix(Rgb(112, 112, 118), Rgb(176, 176, 182), k)
                                    : Mix(Rgb(238, 238, 242), Rgb(150, 150, 158), k);
            Blend(b, px, py, c, cov);
        }
    const double shift = pressed ? 0.6 : 0;
    const Color ink = pressed ? Rgb(255, 140, 20) : Rgb(44, 44, 50);
    if (pressed)
        FillShape(b, box, Rgb(255, 214, 150), [&](double u, double v) {
            return symbol(u - x - shift - 0.5, v - y - shift - 0.5) ||
                   symbol(u - x - shift + 0.5, v - y - shift + 0.5);
        });
    FillShape(b, box, ink,
              [&](double u, double v) { return symbol(u - x - shift, v - y - shift); });
}

bool Triangle(double x, double y, double cx, double cy, double half, bool up) {
    const double dy = up ? y - (cy - half) : (cy + half) - y;
    return dy >= 0 && dy <= 2 * half && std::abs(x - cx) <= dy * 0.62;
}

// The resize grip: three ridges across the corner.
void DrawGrip(Bitmap24& b, int x0, int y0) {
    for (int i = 0; i < 3; ++i) {
        const double off = 9.5 + i * 4.0;
        FillShape(b, plat::Rect{x0, y0, x0 + 14, y0 + 14}, Rgb(240, 240, 244),
                  [&](double x, double y) {
                      const double s = (x - x0) + (y - y0);
                      return s >= off && s <= off + 1.2 && x < x0 + 13 && y < y0 + 13;
                  });
        FillShape(b, plat::Rect{x0, y0, x0 + 14, y0 + 14}, Rgb(60, 60, 66),
                  [&](double x, double y) {
                      const double s = (x - x0) + (y - y0);
                      return s >= off + 1.2 && s <= off + 2.4 && x < x0 + 13.5 && y < y0 + 13.5;
                  });
    }
}

// --- the skin -------------------------------------------------------------------

using cantix::SkinPieceTable;

void Cut(Bitmap24& skin, int px, int py, const Bitmap24& from, int fx, int fy, int w, int h) {
    plat::Bitmap24 part(w, h);
    plat::CopyPicturePart(part, 0, 0, from, plat::Rect{fx, fy, fx + w, fy + h});
    plat::CopyPicturePart(skin, px, py, part, plat::Rect{0, 0, w, h});
}

// The virtual window the frame pieces are cut from, and where each piece sits
// in it (the text area is 239 x 87 at (18, 20), the right rail at x = 257).
constexpr int VW = 275, VH = 116;

Bitmap24 DrawSkin() {
    Bitmap24 skin(178, 81);
    skin.Fill(Rgb(255, 0, 255)); // never used by any piece: shows up if it were
    for (int look = 0; look < 2; ++look) {
        const bool focused = look == 0;
        const Bitmap24 frame = DrawFrame(VW, VH, focused);
        auto place = [&](int index, const Bitmap24& from, int fx, int fy) {
            const cantix::SkinPiece& p = SkinPieceTable[index];
            Cut(skin, focused ? p.Left1 : p.Left2, focused ? p.Top1 : p.Top2, from, fx, fy, p.Width,
                p.Height);
        };
        // Title pieces, cut from a title bar with a note in its left corner,
        // a caption field and the close button.
        Bitmap24 title = frame;
        DrawCornerNote(title, 6, 2.5, focused);
        DrawCloseButton(title, VW - 25 + 15, 10, focused);
        place(1, title, 0, 0);
        place(6, title, 100, 0); // the plain filler; piece 2 has the same rectangle
        place(7, title, VW - 25, 0);
        // The caption field's straight part starts at the last column of its
        // left cap and ends at the first column of its right cap, so the
        // field's back tiles between them without a seam.
        Bitmap24 field = frame;
        DrawCaptionField(field, 124, 400, focused);
        place(3, field, 100, 0);
        place(4, field, 150, 0);
        Bitmap24 fieldEnd = frame;
        DrawCaptionField(fieldEnd, -200, 151, focused);
        place(5, fieldEnd, 150, 0);
        if (!focused) continue;
        place(8, frame, 0, 40);
        place(9, frame, VW - 18, 40);
        place(10, frame, 0, VH - 9);
        place(11, frame, 100, VH - 9);
        place(12, frame, VW - 25, VH - 9);
    }

    // The buttons sit on the right rail, 2 pixels in from its left edge.
    const Bitmap24 frame = DrawFrame(VW, VH, true);
    const int railX = VW - 18 + 2;
    auto button = [&](int index, bool pressed, int h,
                      const std::function<bool(double, double)>& symbol) {
        const cantix::SkinPiece& p = SkinPieceTable[index];
        Bitmap24 canvas = frame;
        DrawButton(canvas, railX, 30, p.Width, h, pressed, symbol);
        Cut(skin, pressed ? p.Left1 : p.Left2, pressed ? p.Top1 : p.Top2, canvas, railX, 30,
            p.Width, p.Height);
    };
    for (bool pressed : {true, false}) {
        button(14, pressed, 17,
               [](double x, double y) { return Triangle(x, y, 7, 8.5, 3.2, true); });
        button(16, pressed, 17,
               [](double x, double y) { return Triangle(x, y, 7, 8.5, 3.2, false); });
        button(15, pressed, 29, [](double x, double y) {
            // A record dot in a ring: "mark the time now".
            const double d = std::hypot(x - 7, y - 14.5);
            return d <= 2.4 || (d >= 3.6 && d <= 4.7);
        });
    }
    // The arrow button widens the window to the lyric: arrows out to both sides.
    {
        const cantix::SkinPiece& p = SkinPieceTable[13];
        Bitmap24 canvas = frame;
        DrawButton(canvas, railX, 30, p.Width, p.Height, false, [](double x, double y) {
            // Two arrow heads pointing away from the middle.
            const double u = std::abs(x - 7), v = std::abs(y - 7);
            return u >= 1.0 && u <= 4.8 && v <= (4.8 - u) * 0.8;
        });
        Cut(skin, p.Left1, p.Top1, canvas, railX, 30, p.Width, p.Height);
    }
    // The grip stands where the layout puts it: 8 rows on the rail, 6 on the
    // bottom border.
    {
        const cantix::SkinPiece& p = SkinPieceTable[17];
        Bitmap24 canvas = frame;
        const int gy = VH - 9 - p.Height + 6;
        DrawGrip(canvas, railX, gy);
        Cut(skin, p.Left1, p.Top1, canvas, railX, gy, p.Width, p.Height);
    }
    return skin;
}

// --- the about logo ---------------------------------------------------------------

Bitmap24 DrawLogo() {
    constexpr int W = 70, H = 65;
    Bitmap24 logo(W, H);
    const double cx = 31, cy = 30;
    // The glowing disc: a hot core, an orange body and a halo fading into the
    // black of the about screen.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double r = 20;
            // The halo dies out before the picture's edge, so no box shows
            // around the logo on the black screen.
            const double fade = std::clamp((30.0 - d) / 7.0, 0.0, 1.0);
            const double glow = std::exp(-std::max(d - r, 0.0) / 5.0) * fade * fade;
            const Color c = Scale(Rgb(255, 120, 20), glow * 0.9);
            const double cov =
                Coverage(x, y, [&](double u, double v) { return InDisc(u, v, cx, cy, r); });
            const double k = std::hypot(x + 0.5 - (cx - 6), y + 0.5 - (cy - 7)) / 28;
            const Color body = Mix(Mix(Rgb(255, 250, 205), Rgb(255, 180, 40), k * 1.4),
                                   Rgb(230, 80, 0), std::max(0.0, k * 1.6 - 0.6));
            logo.SetPixel(x, y, Mix(c, body, cov));
        }
    // The note sheet, tilted a little, in front of the disc's lower right.
    const double sx = 44, sy = 40, ang = -0.16;
    const double ca = std::cos(ang), sa = std::sin(ang);
    auto sheet = [&](double x, double y, double& u, double& v) {
        u = (x - sx) * ca + (y - sy) * sa;
        v = -(x - sx) * sa + (y - sy) * ca;
    };
    const double hw = 14, hh = 18;
    const plat::Rect box{20, 14, W, H};
    // Shadow, paper, then lines and notes on it.
    FillShape(logo, box, Rgb(40, 12, 0), [&](double x, double y) {
        double u, v;
        sheet(x - 1.5, y - 2, u, v);
        return std::abs(u) <= hw && std::abs(v) <= hh;
    });
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            double u, v;
            sheet(x + 0.5, y + 0.5, u, v);
            const double cov = Coverage(x, y, [&](double px, double py) {
                double a, b2;
                sheet(px, py, a, b2);
                const bool corner = a + (-b2) > hw + hh - 6; // the folded top right
                return std::abs(a) <= hw && std::abs(b2) <= hh && !corner;
            });
            const Color paper = Mix(Rgb(255, 252, 240), Rgb(236, 222, 190), (v + hh) / (2 * hh));
            Blend(logo, x, y, paper, cov);
        }
    FillShape(logo, box, Rgb(214, 196, 160), [&](double x, double y) {
        double u, v;
        sheet(x, y, u, v);
        const double s = u - v; // the fold's triangle
        return u <= hw && -v <= hh && s > hw + hh - 6 && u + (-v) <= hw + hh - 6 + 0.01 + 6 &&
               u >= hw - 6 && -v >= hh - 6 && (hw - u) + (hh + v) >= 6 - 0.01 &&
               (hw - u) + (hh + v) <= 6;
    });
    // Two staves of five lines.
    FillShape(logo, box, Rgb(120, 104, 90), [&](double x, double y) {
        double u, v;
        sheet(x, y, u, v);
        if (std::abs(u) > hw - 3) return false;
        for (int staff = 0; staff < 2; ++staff)
            for (int line = 0; line < 5; ++line) {
                const double lv = -hh + 7 + staff * 16 + line * 2.4;
                if (std::abs(v - lv) <= 0.35) return true;
            }
        return false;
    });
    // Notes: a beamed pair on the upper staff, a single one on the lower.
    FillShape(logo, box, Rgb(20, 16, 30), [&](double x, double y) {
        double u, v;
        sheet(x, y, u, v);
        auto head = [&](double hu, double hv) {
            const double a = (u - hu) * 0.94 + (v - hv) * 0.34,
                         b2 = -(u - hu) * 0.34 + (v - hv) * 0.94;
            return (a / 2.0) * (a / 2.0) + (b2 / 1.45) * (b2 / 1.45) <= 1;
        };
        auto stem = [&](double hu, double top, double bottom) {
            return u >= hu + 1.1 && u <= hu + 2.0 && v >= top && v <= bottom;
        };
        const double base = -hh + 7;
        const bool pair = head(-6, base + 7.2) || head(2, base + 4.8) ||
                          stem(-6, base - 2.6, base + 7.2) || stem(2, base - 4.0, base + 4.8) ||
                          (u >= -4.9 && u <= 4.0 && v >= base - 4.0 - (u + 4.9) * 0.155 - 0.1 &&
                           v <= base - 2.0 - (u + 4.9) * 0.155);
        const double base2 = base + 16;
        const bool single =
            head(5, base2 + 6.0) || stem(5, base2 - 3.2, base2 + 6.0) ||
            (u >= 6.1 && u <= 8.6 && v >= base2 - 3.2 && v <= base2 - 3.2 + 4.0 - (u - 6.1) * 1.3);
        const bool low = head(-5, base2 + 8.4) || stem(-5, base2 - 1.0, base2 + 8.4);
        return pair || single || low;
    });
    return logo;
}

// --- the setup's pictures -------------------------------------------------------

// A picture with coverage: what an icon holds.
struct Rgba {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Pixels; // R, G, B, A per pixel, rows from the top
};

// The title bar's orange at t from its top (0) to its bottom (1).
Color TitleOrange(double t) {
    return t < 0.35 ? Mix(Rgb(255, 190, 92), Rgb(255, 150, 36), t / 0.35)
                    : Mix(Rgb(255, 150, 36), Rgb(222, 96, 4), (t - 0.35) / 0.65);
}

bool InRoundedSquare(double x, double y, double left, double top, double size, double r) {
    const double cx = std::clamp(x, left + r, left + size - r);
    const double cy = std::clamp(y, top + r, top + size - r);
    return InDisc(x, y, cx, cy, r);
}

// The emblem on a tile of the title bar's orange, size x size pixels, with a
// dark rim; the tile's corners are transparent. Each pixel is sampled 4 x 4
// times: its colour is the mean over the samples on the tile, its coverage
// the share of them.
Rgba DrawIcon(int size) {
    Rgba icon{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4)};
    const double margin = size / 16.0, side = size - 2 * margin, radius = side * 0.22;
    const double rim = std::max(1.0, size / 24.0);
    // The note, 12.2 x 12.5 units from (0, 1), scaled to 62 % of the tile.
    const double k = side * 0.62 / 12.5;
    const double nx = size / 2.0 - 6.1 * k, ny = size / 2.0 - 7.25 * k;
    const Color ink = Rgb(70, 30, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0;
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
                    if (!InRoundedSquare(px, py, margin, margin, side, radius)) continue;
                    Color c = TitleOrange((py - margin) / side);
                    if (!InRoundedSquare(px, py, margin + rim, margin + rim, side - 2 * rim,
                                         std::max(0.0, radius - rim)))
                        c = CaptionRim;
                    else if (InNote((px - nx) / k, (py - ny) / k, 0, 0))
                        c = ink;
                    r += plat::RedOf(c), g += plat::GreenOf(c), b += plat::BlueOf(c);
                    ++inside;
                }
            std::uint8_t* out = &icon.Pixels[(static_cast<size_t>(y) * size + x) * 4];
            if (inside > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(r / inside));
                out[1] = static_cast<std::uint8_t>(std::lround(g / inside));
                out[2] = static_cast<std::uint8_t>(std::lround(b / inside));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(inside * 255.0 / 16));
        }
    return icon;
}

// The icon over a background colour, as a 24-bit picture.
Bitmap24 Flatten(const Rgba& icon, Color back) {
    Bitmap24 b(icon.Width, icon.Height);
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            const std::uint8_t* p = &icon.Pixels[(static_cast<size_t>(y) * icon.Width + x) * 4];
            b.SetPixel(x, y, Mix(back, Rgb(p[0], p[1], p[2]), p[3] / 255.0));
        }
    return b;
}

void PutLE(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An RGBA PNG in memory (the form Windows expects for a 256-pixel icon).
std::string PngBytes(const Rgba& icon) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot encode the icon's PNG");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, icon.Width, icon.Height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < icon.Height; ++y)
        png_write_row(png, &icon.Pixels[static_cast<size_t>(y) * icon.Width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A 32-bit icon image: its header (twice the height, for the mask), the
// pixels bottom-up in B, G, R, A order, then the 1-bit mask (set where the
// pixel is transparent), rows padded to 4 bytes.
std::string DibBytes(const Rgba& icon) {
    std::string out;
    const int w = icon.Width, h = icon.Height, maskStride = (w + 31) / 32 * 4;
    PutLE(out, 40, 4);
    PutLE(out, static_cast<std::uint32_t>(w), 4);
    PutLE(out, static_cast<std::uint32_t>(2 * h), 4);
    PutLE(out, 1, 2);
    PutLE(out, 32, 2);
    PutLE(out, 0, 4); // no compression
    PutLE(out, static_cast<std::uint32_t>(w * h * 4 + maskStride * h), 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &icon.Pixels[(static_cast<size_t>(y) * w + x) * 4];
            out += static_cast<char>(p[2]);
            out += static_cast<char>(p[1]);
            out += static_cast<char>(p[0]);
            out += static_cast<char>(p[3]);
        }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (icon.Pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// The sizes of the product's icon.
constexpr int IconSizes[] = {16, 32, 48, 256};

// One .ico file with every size: 32-bit images, the largest as a PNG.
std::string IconFileBytes() {
    std::vector<std::string> images;
    for (int size : IconSizes)
        images.push_back(size >= 256 ? PngBytes(DrawIcon(size)) : DibBytes(DrawIcon(size)));
    std::string out;
    PutLE(out, 0, 2);
    PutLE(out, 1, 2); // an icon
    PutLE(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = IconSizes[i];
        out += static_cast<char>(size >= 256 ? 0 : size); // 0 stands for 256
        out += static_cast<char>(size >= 256 ? 0 : size);
        out += '\0'; // no palette
        out += '\0';
        PutLE(out, 1, 2);  // planes
        PutLE(out, 32, 2); // bits per pixel
        PutLE(out, static_cast<std::uint32_t>(images[i].size()), 4);
        PutLE(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        out += image;
    return out;
}

// Lines of a lyric as the viewer shows them, as bars: grey, and the current
// one in the highlight's orange on its band.
void DrawLyricBars(Bitmap24& b, int left, int top, int width, int lines, int current) {
    for (int i = 0; i < lines; ++i) {
        const double y = top + i * 14;
        // Lines of differing lengths, centred as the viewer centres them.
        const double len = width * (0.55 + 0.4 * std::fabs(std::sin(i * 1.7 + 0.4)));
        const double l = left + (width - len) / 2;
        if (i == current)
            FillShape(
                b, {left - 4, static_cast<int>(y) - 4, left + width + 4, static_cast<int>(y) + 9},
                Rgb(60, 16, 64), [&](double x, double yy) {
                    return x >= left - 4 && x <= left + width + 4 && yy >= y - 3.5 && yy <= y + 8.5;
                });
        FillShape(b, {left, static_cast<int>(y), left + width, static_cast<int>(y) + 6},
                  i == current ? Rgb(255, 170, 60) : Rgb(64, 200, 72),
                  [&](double x, double yy) { return InCapsule(x, yy, l, y, l + len, y + 5); });
    }
}

// The wizard's side picture (164 x 314 on the welcome and finish pages): the
// title bar's orange fading into the viewer's black, the icon, and a lyric.
Bitmap24 DrawWizard() {
    constexpr int W = 164, H = 314;
    Bitmap24 b(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double t = y / 150.0;
            b.SetPixel(x, y, t < 1 ? Mix(TitleOrange(t), Rgb(0, 0, 0), t * t) : Rgb(0, 0, 0));
        }
    const Rgba icon = DrawIcon(96);
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            const std::uint8_t* p = &icon.Pixels[(static_cast<size_t>(y) * icon.Width + x) * 4];
            Blend(b, (W - 96) / 2 + x, 28 + y, Rgb(p[0], p[1], p[2]), p[3] / 255.0);
        }
    DrawLyricBars(b, 22, 170, W - 44, 9, 4);
    return b;
}

// The header picture (150 x 57, on the right of the other pages' white
// header): the icon over a strip of the title bar.
Bitmap24 DrawHeader() {
    constexpr int W = 150, H = 57;
    Bitmap24 b(W, H);
    b.Fill(Rgb(255, 255, 255));
    for (int y = H - 6; y < H; ++y)
        for (int x = 0; x < W; ++x)
            b.SetPixel(x, y,
                       Mix(Rgb(255, 255, 255), TitleOrange((y - (H - 6)) / 6.0),
                           std::clamp(x / 60.0, 0.0, 1.0)));
    const Rgba icon = DrawIcon(48);
    for (int y = 0; y < icon.Height; ++y)
        for (int x = 0; x < icon.Width; ++x) {
            const std::uint8_t* p = &icon.Pixels[(static_cast<size_t>(y) * icon.Width + x) * 4];
            Blend(b, W - 48 - 4 + x, 1 + y, Rgb(p[0], p[1], p[2]), p[3] / 255.0);
        }
    return b;
}

// --- output ---------------------------------------------------------------------

Bitmap24 Enlarged(const Bitmap24& b, int f) {
    Bitmap24 big(b.Width() * f, b.Height() * f);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x)
            big.SetPixel(x, y, b.Pixel(x / f, y / f));
    return big;
}

// The framed window roughly as the layout composes it, with a caption field of
// the given width (0: none), and either the arrow button of the lyric mode or
// the buttons of the time-tagging mode.
Bitmap24 Compose(const Bitmap24& skin, int w, int h, int caption, bool focused, bool tagging) {
    Bitmap24 win(w, h);
    auto piece = [&](int i, int x, int y, int width, int height, bool first) {
        const cantix::SkinPiece& p = SkinPieceTable[i];
        const int sl = first ? p.Left1 : p.Left2, st = first ? p.Top1 : p.Top2;
        for (int ty = 0; ty < height; ty += p.Height)
            for (int tx = 0; tx < width; tx += p.Width) {
                const int cw = std::min(p.Width, width - tx), chh = std::min(p.Height, height - ty);
                plat::CopyPicturePart(win, x + tx, y + ty, skin,
                                      plat::Rect{sl, st, sl + cw, st + chh});
            }
    };
    const int s = h - 29;
    piece(1, 0, 0, 25, 20, focused);
    if (caption == 0) {
        piece(6, 25, 0, w - 50, 20, focused);
    } else {
        const int free = w - 100 - caption, l = free / 2;
        piece(2, 25, 0, l, 20, focused);
        piece(3, 25 + l, 0, 25, 20, focused);
        piece(4, 50 + l, 0, caption, 20, focused);
        piece(5, 50 + l + caption, 0, 25, 20, focused);
        piece(6, 75 + l + caption, 0, free - l, 20, focused);
    }
    piece(7, w - 25, 0, 25, 20, focused);
    piece(8, 0, 20, 18, s, true);
    piece(9, w - 18, 20, 18, s, true);
    piece(10, 0, 20 + s, 25, 9, true);
    piece(11, 25, 20 + s, w - 50, 9, false);
    piece(12, w - 25, 20 + s, 25, 9, true);
    const int bx = w - 16, tt = 20 + (s - 29) / 2;
    if (tagging) {
        piece(15, bx, tt, 14, 29, false);
        piece(14, bx, tt - 17 - 6, 14, 17, true); // shown held down
        piece(16, bx, tt + 29 + 6, 14, 17, false);
    } else {
        piece(13, bx, 20, 14, 14, true);
    }
    piece(17, bx, 20 + s - 14 + 6, 14, 14, true);
    return win;
}

bool SameFile(const std::string& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    const std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.good() || in.eof() ? have == bytes : false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skin_art write|check REPOSITORY | preview DIR\n";
        return 2;
    }
    const std::string mode = argv[1], dir = std::string(argv[2]) + "/";
    const Bitmap24 skin = DrawSkin();
    const Bitmap24 logo = DrawLogo();
    // Paths below the repository's root.
    const std::pair<std::string, std::string> files[] = {
        {"resources/cantix_skin.bmp", plat::BitmapFileBytes(skin)},
        {"resources/about_logo.bmp", plat::BitmapFileBytes(logo)},
        {"installer/cantorama.ico", IconFileBytes()},
        {"installer/wizard.bmp", plat::BitmapFileBytes(DrawWizard())},
        {"installer/header.bmp", plat::BitmapFileBytes(DrawHeader())},
    };
    if (mode == "write") {
        for (const auto& [name, bytes] : files) {
            std::ofstream out(dir + name, std::ios::binary | std::ios::trunc);
            out << bytes;
            if (!out) {
                std::cerr << "cannot write " << dir << name << "\n";
                return 1;
            }
        }
        return 0;
    }
    if (mode == "check") {
        int bad = 0;
        for (const auto& [name, bytes] : files)
            if (!SameFile(dir + name, bytes)) {
                std::cerr << dir << name << " differs from what skin_art draws; run "
                          << "build/native/tools/skin_art/skin_art write . in the repository\n";
                bad = 1;
            }
        return bad;
    }
    if (mode == "preview") {
        plat::sim::WritePng(skin, dir + "skin.png");
        plat::sim::WritePng(Enlarged(skin, 4), dir + "skin_x4.png");
        plat::sim::WritePng(logo, dir + "logo.png");
        plat::sim::WritePng(Enlarged(logo, 4), dir + "logo_x4.png");
        const Bitmap24 plain = Compose(skin, 275, 116, 0, true, false);
        plat::sim::WritePng(plain, dir + "window.png");
        plat::sim::WritePng(Enlarged(plain, 3), dir + "window_x3.png");
        const Bitmap24 tagging = Compose(skin, 275, 116, 60, true, true);
        plat::sim::WritePng(tagging, dir + "window_tagging.png");
        plat::sim::WritePng(Enlarged(tagging, 3), dir + "window_tagging_x3.png");
        const Bitmap24 unfocused = Compose(skin, 350, 145, 90, false, false);
        plat::sim::WritePng(unfocused, dir + "window_unfocused.png");
        plat::sim::WritePng(Enlarged(unfocused, 2), dir + "window_unfocused_x2.png");
        for (int size : IconSizes)
            plat::sim::WritePng(Flatten(DrawIcon(size), Rgb(255, 255, 255)),
                                dir + "icon_" + std::to_string(size) + ".png");
        plat::sim::WritePng(DrawWizard(), dir + "wizard.png");
        plat::sim::WritePng(DrawHeader(), dir + "header.png");
        return 0;
    }
    std::cerr << "unknown mode " << mode << "\n";
    return 2;
}
