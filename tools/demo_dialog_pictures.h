/*
 * Turns the live state of the plug-in's dialogs into PNG pictures. SnapshotDialogs puts a form
 * into the state to show, a tab selected or the editor filled in, and DialogPicture returns a
 * bitmap of it, frame and caption bar first and then the controls. PaintControls orders those
 * controls by layer and PaintControl draws them by kind, with a page control leading back into
 * PaintControls for the page that is open. Everything lands on one Bitmap24 where later strokes
 * cover earlier ones, so the order of drawing calls matters throughout. Rectangles are half-open:
 * Right and Bottom lie one past the last pixel.
 */
#pragma once
// The demo's pictures of the two dialogs, the configuration dialog (one per
// tab) and the lyric editor. The simulation keeps a dialog's controls as state
// without drawing them, so the demo draws them here from that state, in the
// classic Windows look: raised and sunken edges, the dialog font, a tool
// window's caption. Where a control lies, its text and its value come from the
// control; only the look is the demo's.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/plugin.h"

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/dialog_form.h"
#include "platform/font.h"
#include "platform/sim/snapshot.h"
#include "platform/text.h"

namespace demo {

namespace dialog_look {

using plat::Bitmap24;
using plat::Color;
using plat::Rect;
using plat::Rgb;

constexpr Color White = Rgb(255, 255, 255);
// Equal to White in value but separate in use: Light is the lit side of edges, White fills fields
// and colours text on a dark ground.
constexpr Color Light = Rgb(255, 255, 255);
constexpr Color Shadow = Rgb(128, 128, 128);
constexpr Color DarkShadow = Rgb(64, 64, 64);
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color Selection = Rgb(0, 0, 128);
constexpr Color CaptionLeft = Rgb(0, 0, 128);
constexpr Color CaptionRight = Rgb(16, 132, 208);
// A function, unlike the colours above, because the value is asked of the platform layer at each
// use.
inline Color Face() {
    return plat::DialogFaceColor();
}
// The page area of a page control lies this far inside it, below its tabs.
constexpr int TabHeight = 20;
// Both insets put the page's origin 4 pixels inside the page frame. The vertical one also has to
// skip the tabs, which gives 20 + 4 = 24.
constexpr int PageInsetX = 4, PageInsetTop = TabHeight + 4;

// Callers vary just the colour and the style, so text of one style measures the same whether its
// control is enabled or greyed.
inline plat::FontSpec DialogFont(Color color = Black, int style = 0) {
    plat::FontSpec f;
    f.Name = "Arial";
    f.Size = 8;
    f.Style = style;
    f.FontColor = color;
    return f;
}

// Moves a rectangle without changing its size. PaintControls uses it to turn bounds relative to a
// parent into bitmap coordinates.
inline Rect Offset(const Rect& r, int dx, int dy) {
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// x1 is exclusive, so x0 = 2 and x1 = 5 paint the three pixels 2, 3 and 4. VLine treats y1 the
// same way.
inline void HLine(Bitmap24& b, int x0, int x1, int y, Color c) {
    b.FillRect({x0, y, x1, y + 1}, c);
}
inline void VLine(Bitmap24& b, int x, int y0, int y1, Color c) {
    b.FillRect({x, y0, x + 1, y1}, c);
}

// A two-pixel edge: raised (light top left) or sunken (dark top left).
inline void Edge(Bitmap24& b, const Rect& r, bool raised) {
    // The outer ring is row and column 0 and the last ones, the inner ring lies one pixel further
    // in. Raised and sunken differ only in which colours the two rings get.
    const Color outerTL = raised ? Light : Shadow, outerBR = raised ? DarkShadow : Light;
    const Color innerTL = raised ? Face() : DarkShadow, innerBR = raised ? Shadow : Face();
    HLine(b, r.Left, r.Right, r.Top, outerTL);
    VLine(b, r.Left, r.Top, r.Bottom, outerTL);
    // Bottom and right come after top and left, so the top right and bottom left corner pixels,
    // which both pairs cover, take the bottom right colour. The inner ring below follows the same
    // order.
    HLine(b, r.Left, r.Right, r.Bottom - 1, outerBR);
    VLine(b, r.Right - 1, r.Top, r.Bottom, outerBR);
    HLine(b, r.Left + 1, r.Right - 1, r.Top + 1, innerTL);
    VLine(b, r.Left + 1, r.Top + 1, r.Bottom - 1, innerTL);
    HLine(b, r.Left + 1, r.Right - 1, r.Bottom - 2, innerBR);
    VLine(b, r.Right - 2, r.Top + 1, r.Bottom - 1, innerBR);
}

inline void Text(Bitmap24& b, const Rect& clip, int x, int y, const std::string& text,
                 const plat::FontSpec& font = DialogFont()) {
    // The clip is cut to the bitmap because callers may pass one that reaches past it, as the
    // label case does with its 4 extra rows. The starting point is not moved by clipping: text
    // that begins outside the clip is cut, not shifted.
    plat::TextEngine::Shared().TextRect(b, font, plat::Intersect(clip, b.Bounds()), x, y, text,
                                        nullptr);
}

// Pass the font the text will be drawn with. Bold text measured with the default font, for
// example, would end up off centre.
inline int TextWidth(const std::string& text, const plat::FontSpec& font = DialogFont()) {
    return plat::TextEngine::Shared().TextExtent(font, text).Width;
}

inline int TextHeight(const plat::FontSpec& font = DialogFont()) {
    return plat::TextEngine::Shared().Metrics(font).Height();
}

// A text vertically centred in r, from x on.
inline void TextIn(Bitmap24& b, const Rect& r, int x, const std::string& text,
                   const plat::FontSpec& font = DialogFont()) {
    // In a row 20 pixels high, a text 14 high starts (20 - 14) / 2 = 3 pixels down. A text much
    // taller than r gets a negative offset and loses its top and bottom to the clip.
    Text(b, r, x, r.Top + (r.Bottom - r.Top - TextHeight(font)) / 2, text, font);
}

// A small solid triangle pointing down (or up) centred at (cx, cy).
inline void Arrow(Bitmap24& b, int cx, int cy, bool down, Color c = Black) {
    // Four rows, 7, 5, 3 and 1 pixels wide, counted from the base to the tip. Both directions fill
    // the same rows, cy - 2 to cy + 1, so an arrow sits equally in its button whichever way it
    // points.
    for (int i = 0; i < 4; ++i) {
        const int y = down ? cy - 2 + i : cy + 1 - i;
        HLine(b, cx - 3 + i, cx + 4 - i, y, c);
    }
}

// A push button's face.
inline void ButtonFace(Bitmap24& b, const Rect& r) {
    // The fill covers the whole rectangle, edge included, so it has to come before Edge. Field
    // below depends on the same order.
    b.FillRect(r, Face());
    Edge(b, r, true);
}

// A white field in a sunken edge, as edits, lists and combo boxes have.
inline void Field(Bitmap24& b, const Rect& r, Color fill = White) {
    b.FillRect(r, fill);
    Edge(b, r, false);
}

inline void ScrollBar(Bitmap24& b, const Rect& r, bool vertical) {
    b.FillRect(r, Rgb(224, 224, 224));
    // The bar's thickness is also the side of its square end buttons, so the bar should be at
    // least twice as long as it is thick or the buttons overlap. No thumb is drawn.
    const int s = vertical ? r.Right - r.Left : r.Bottom - r.Top;
    const Rect first = vertical ? Rect{r.Left, r.Top, r.Right, r.Top + s}
                                : Rect{r.Left, r.Top, r.Left + s, r.Bottom};
    const Rect last = vertical ? Rect{r.Left, r.Bottom - s, r.Right, r.Bottom}
                               : Rect{r.Right - s, r.Top, r.Right, r.Bottom};
    for (const Rect& button : {first, last})
        ButtonFace(b, button);
    if (vertical) {
        Arrow(b, (first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2, false);
        Arrow(b, (last.Left + last.Right) / 2, (last.Top + last.Bottom) / 2, true);
    } else {
        // Left and right arrows.
        for (int i = 0; i < 4; ++i) {
            // Each step draws one column, starting at the tip: 1, 3, 5 and 7 pixels high. lx moves
            // right from the left arrow's tip and rx moves left from the right arrow's tip.
            const int cy = (r.Top + r.Bottom) / 2, lx = first.Left + s / 2 - 2 + i,
                      rx = last.Left + s / 2 + 1 - i;
            VLine(b, lx, cy - i, cy + i + 1, Black);
            VLine(b, rx, cy - i, cy + i + 1, Black);
        }
    }
}

// r is the control's place in the bitmap and is used instead of c.Bounds(), which is relative to
// the parent. The static casts trust Kind(), so a kind must belong to exactly the class it is cast
// to here. A new kind needs a case of its own, since without one nothing is drawn for it.
inline void PaintControl(Bitmap24& b, const plat::Control& c, const Rect& r) {
    using K = plat::ControlKind;
    // Grey text is the only sign of a disabled control in the cases that use this font. Fields,
    // buttons and arrows look the same either way.
    const plat::FontSpec font = DialogFont(c.Enabled() ? Black : Shadow);
    switch (c.Kind()) {
    case K::Label:
        // Sized for the original dialog font: a wider one runs on, as an
        // auto-sized label grows.
        Text(b, {r.Left, r.Top, b.Width(), r.Bottom + 4}, r.Left, r.Top, c.Caption(), font);
        break;
    case K::Button: {
        b.FillRect(r, Face());
        b.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, Black);
        Edge(b, r, true);
        const int w = TextWidth(c.Caption(), font);
        TextIn(b, r, r.Left + (r.Right - r.Left - w) / 2, c.Caption(), font);
        break;
    }
    case K::CheckBox: {
        const auto& box = static_cast<const plat::CheckBox&>(c);
        // The box is always 13 pixels square and centred in the control's height: a control 17
        // high puts it (17 - 13) / 2 = 2 pixels down.
        const int top = r.Top + (r.Bottom - r.Top - 13) / 2;
        const Rect square{r.Left, top, r.Left + 13, top + 13};
        Field(b, square);
        if (box.Checked())
            for (int i = 0; i < 7; ++i) {
                // A tick: down to the right for three columns, then up.
                const int x = square.Left + 3 + i, y = square.Top + (i < 3 ? 5 + i : 9 - i);
                // Over the seven columns the strokes start 5, 6, 7, 6, 5, 4 and 3 pixels below the
                // top of the box. Each is 3 pixels tall, so the tick stays within rows 3 to 9,
                // clear of the sunken edge.
                VLine(b, x, y, y + 3, Black);
            }
        TextIn(b, r, r.Left + 17, c.Caption(), font);
        break;
    }
    case K::Edit:
        Field(b, r);
        // The clip leaves out the two edge columns on each side, so a long text is cut off before
        // it can paint over the sunken frame.
        TextIn(b, {r.Left + 2, r.Top, r.Right - 2, r.Bottom}, r.Left + 4,
               static_cast<const plat::Edit&>(c).Text(), font);
        break;
    case K::SpinEdit: {
        Field(b, r);
        const Rect up{r.Right - 17, r.Top + 2, r.Right - 2, (r.Top + r.Bottom) / 2};
        // Starts at up.Bottom instead of computing the middle again, so the two buttons meet
        // without a gap at odd heights too. With r from 0 to 23 they cover rows 2 to 10 and 11 to
        // 20.
        const Rect down{up.Left, up.Bottom, up.Right, r.Bottom - 2};
        ButtonFace(b, up);
        ButtonFace(b, down);
        Arrow(b, (up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2, false);
        Arrow(b, (down.Left + down.Right) / 2, (down.Top + down.Bottom) / 2, true);
        // The clip ends where the buttons begin, which keeps a long number from running over them.
        TextIn(b, {r.Left + 2, r.Top, up.Left, r.Bottom}, r.Left + 4,
               std::to_string(static_cast<const plat::SpinEdit&>(c).Value()), font);
        break;
    }
    case K::ComboBox: {
        Field(b, r);
        // The button stays inside the two-pixel edge at the top, right and bottom. Its left side
        // is also the right limit of the text below.
        const Rect drop{r.Right - 18, r.Top + 2, r.Right - 2, r.Bottom - 2};
        ButtonFace(b, drop);
        Arrow(b, (drop.Left + drop.Right) / 2, (drop.Top + drop.Bottom) / 2, true);
        TextIn(b, {r.Left + 2, r.Top, drop.Left, r.Bottom}, r.Left + 4,
               static_cast<const plat::ComboBox&>(c).Text(), font);
        break;
    }
    case K::ListBox: {
        const auto& list = static_cast<const plat::ListBox&>(c);
        Field(b, r);
        // The row height comes from the font, with 2 pixels of space, so the number of rows that
        // fit depends on the font's metrics.
        const int h = TextHeight(font) + 2;
        for (int i = 0; i < static_cast<int>(list.Items().size()); ++i) {
            const Rect row{r.Left + 2, r.Top + 2 + i * h, r.Right - 2, r.Top + 2 + (i + 1) * h};
            // Items are laid out from the first one, with no scroll position, and the loop ends at
            // the first row that would start on the bottom edge. A selected item further down is
            // therefore not visible in the picture.
            if (row.Top >= r.Bottom - 2) break;
            const bool selected = i == list.ItemIndex();
            if (selected) b.FillRect(plat::Intersect(row, r), Selection);
            TextIn(b, {row.Left, row.Top, row.Right, std::min(row.Bottom, r.Bottom - 2)},
                   row.Left + 2, list.Items()[static_cast<size_t>(i)],
                   selected ? DialogFont(White) : font);
        }
        break;
    }
    case K::Memo: {
        const auto& memo = static_cast<const plat::Memo&>(c);
        Field(b, r);
        // On the right and at the bottom, 18 pixels are 2 for the edge and 16 for a scroll bar.
        // The bars below take their position from this rectangle, so changing it moves them too.
        const Rect text{r.Left + 2, r.Top + 2, r.Right - 18, r.Bottom - 18};
        const int h = TextHeight(font);
        for (int i = 0; i < static_cast<int>(memo.Lines.size()); ++i) {
            const int y = text.Top + 1 + i * h;
            // A line that starts inside the area is still drawn and is cut by the clip. Only lines
            // that start below it are dropped.
            if (y >= text.Bottom) break;
            Text(b, text, text.Left + 2, y, memo.Lines[static_cast<size_t>(i)], font);
        }
        ScrollBar(b, {text.Right, text.Top, r.Right - 2, text.Bottom}, true);
        ScrollBar(b, {text.Left, text.Bottom, text.Right, r.Bottom - 2}, false);
        // The 16 by 16 square where the two bars meet belongs to neither of them and would
        // otherwise stay white like the field.
        b.FillRect({text.Right, text.Bottom, r.Right - 2, r.Bottom - 2}, Face());
        break;
    }
    case K::TrackBar: {
        const auto& bar = static_cast<const plat::TrackBar&>(c);
        // The 10 pixels at each end give the thumb room, since it reaches 5 pixels to either side
        // of its position.
        const int left = r.Left + 10, right = r.Right - 10, cy = r.Top + 10;
        Edge(b, {left - 2, cy - 2, right + 2, cy + 2}, false);
        // At least 1, because both the ticks and the thumb divide by it and a bar whose minimum
        // equals its maximum would divide by zero.
        const int steps = std::max(1, bar.MaxValue() - bar.MinValue());
        for (int i = 0; i <= steps; ++i) {
            const int x = left + (right - left) * i / steps;
            VLine(b, x, r.Top + 22, r.Top + 25, Black);
        }
        // Multiplying before dividing keeps the integer result accurate. With left = 10, right =
        // 110 and a range of 0 to 20, position 12 gives 10 + 100 * 12 / 20 = 70. Ticks use the
        // same formula, so the thumb always stands on one.
        const int x = left + (right - left) * (bar.Position() - bar.MinValue()) / steps;
        const Rect thumb{x - 5, r.Top + 1, x + 6, r.Top + 20};
        ButtonFace(b, thumb);
        break;
    }
    case K::Shape: {
        const auto& shape = static_cast<const plat::Shape&>(c);
        b.FillRect(r, Black);
        b.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, shape.BrushColor());
        break;
    }
    case K::StaticText: {
        const auto& sample = static_cast<const plat::StaticText&>(c);
        // The sample brings its own background and font, so the dialog font and the grey of
        // disabled controls do not apply to it.
        b.FillRect(r, sample.BackColor);
        Text(b, r, r.Left, r.Top, c.Caption(), sample.Font);
        break;
    }
    case K::GroupBox: {
        // The frame starts half a text height down, so that its top line runs through the middle
        // of the caption.
        const int top = r.Top + TextHeight(font) / 2;
        for (int pass = 0; pass < 2; ++pass) {
            // An etched frame: a shadow line with a light one beside it.
            const Rect f{r.Left + pass, top + pass, r.Right - 1 + pass, r.Bottom - 1 + pass};
            const Color col = pass == 0 ? Shadow : Light;
            HLine(b, f.Left, f.Right, f.Top, col);
            HLine(b, f.Left, f.Right, f.Bottom - 1, col);
            VLine(b, f.Left, f.Top, f.Bottom, col);
            VLine(b, f.Right - 1, f.Top, f.Bottom, col);
        }
        const int w = TextWidth(c.Caption(), font);
        // Breaks the frame behind the caption, with 2 pixels to spare on each side of the text. It
        // must come after the frame and before the caption.
        b.FillRect({r.Left + 6, r.Top, r.Left + 10 + w, r.Top + TextHeight(font)}, Face());
        Text(b, r, r.Left + 8, r.Top, c.Caption(), font);
        break;
    }
    case K::Bevel:
        // The longer side decides the direction. Just one line pair is drawn, along the top or the
        // left, whatever the thickness of the control.
        if (r.Right - r.Left >= r.Bottom - r.Top) {
            HLine(b, r.Left, r.Right, r.Top, Shadow);
            HLine(b, r.Left, r.Right, r.Top + 1, Light);
        } else {
            VLine(b, r.Left, r.Top, r.Bottom, Shadow);
            VLine(b, r.Left + 1, r.Top, r.Bottom, Light);
        }
        break;
    case K::PageControl: {
        const auto& pages = static_cast<const plat::PageControl&>(c);
        const Rect page{r.Left, r.Top + TabHeight, r.Right, r.Bottom};
        b.FillRect(page, Face());
        Edge(b, page, true);
        int x = r.Left + 2;
        Rect activeTab{};
        for (int i = 0; i < static_cast<int>(pages.PageCaptions().size()); ++i) {
            const std::string& caption = pages.PageCaptions()[static_cast<size_t>(i)];
            // The 12 pixels are padding, 6 on each side of the caption. The caption's position
            // below subtracts them again to get the bare text width.
            const int w = TextWidth(caption, font) + 12;
            const bool active = i == pages.ActivePage();
            // The active tab is 2 pixels larger at the left, right and top, and reaches 2 pixels
            // down over the page's raised edge.
            const Rect tab = active ? Rect{x - 2, r.Top, x + w + 2, page.Top + 2}
                                    : Rect{x, r.Top + 2, x + w, page.Top};
            b.FillRect(tab, Face());
            HLine(b, tab.Left + 1, tab.Right - 1, tab.Top, Light);
            VLine(b, tab.Left, tab.Top + 1, tab.Bottom, Light);
            VLine(b, tab.Right - 1, tab.Top + 1, tab.Bottom, DarkShadow);
            VLine(b, tab.Right - 2, tab.Top + 1, tab.Bottom, Shadow);
            // The caption begins at x + 6 in both cases: (12 / 2) from an inactive tab, and (4 +
            // 12) / 2 = 8 from an active one that starts 2 further left. The clip leaves out the
            // active tab's overlap with the page, so its caption is centred in the visible part.
            TextIn(b, {tab.Left, tab.Top, tab.Right, active ? tab.Bottom - 2 : tab.Bottom},
                   tab.Left + (tab.Right - tab.Left - w + 12) / 2, caption, font);
            if (active) activeTab = tab;
            // Advances by the plain width even for the active tab, so selecting another tab does
            // not move the captions.
            x += w;
        }
        // The active tab opens into its page.
        HLine(b, activeTab.Left + 1, activeTab.Right - 2, page.Top, Face());
        HLine(b, activeTab.Left + 1, activeTab.Right - 2, page.Top + 1, Face());
        break;
    }
    }
}

// Frames, lines and swatches first: what lies on them comes after.
inline int Layer(const plat::Control& c) {
    // Lower layers are painted first. A kind not named here lands on top with the ordinary
    // controls, which suits anything that must not be covered by a frame.
    switch (c.Kind()) {
    case plat::ControlKind::PageControl:
        return 0;
    case plat::ControlKind::GroupBox:
    case plat::ControlKind::Bevel:
        return 1;
    case plat::ControlKind::Shape:
        return 2;
    default:
        return 3;
    }
}

inline void PaintControls(Bitmap24& b, std::vector<const plat::Control*> controls, int dx, int dy) {
    // The sort is stable, so controls of one layer keep the order in which the form lists them.
    // The vector is a copy, which leaves the caller's list untouched.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const auto* a, const auto* c) { return Layer(*a) < Layer(*c); });
    for (const plat::Control* c : controls) {
        // Skipping a hidden page control also skips the controls on its pages, because they are
        // reached only through it.
        if (!c->Visible()) continue;
        const Rect r = Offset(c->Bounds(), dx, dy);
        PaintControl(b, *c, r);
        if (c->Kind() == plat::ControlKind::PageControl) {
            const auto& pages = static_cast<const plat::PageControl&>(*c);
            std::vector<const plat::Control*> onPage;
            for (const plat::Control* child : pages.PageControls())
                if (child->Page() == pages.ActivePage()) onPage.push_back(child);
            // Children are placed relative to the page, not the dialog. With the page control at
            // (10, 10), a child at (8, 8) is drawn at (10 + 4 + 8, 10 + 24 + 8) = (22, 42).
            PaintControls(b, onPage, r.Left + PageInsetX, r.Top + PageInsetTop);
        }
    }
}

} // namespace dialog_look

// The whole dialog window as the classic look shows it: the frame, a tool
// window's caption bar with its close box, the face and every control.
inline plat::Bitmap24 DialogPicture(const plat::DialogForm& form) {
    using namespace dialog_look;
    Bitmap24 b(form.Width(), form.Height());
    b.Fill(Face());
    Edge(b, b.Bounds(), true);
    const plat::Point client = form.ClientOrigin();
    // The client area's offset inside the window picture. cx also serves as the frame's width on
    // the right, and cy limits the height of the caption bar, so both shape the frame as well as
    // placing the controls.
    const int cx = client.X - form.Left(), cy = client.Y - form.Top();
    // The caption bar, between the frame and the client area.
    const Rect bar{cx, 3, b.Width() - cx, cy - 1};
    for (int x = bar.Left; x < bar.Right; ++x) {
        // Divides by the width less one so that the last column gets exactly CaptionRight. The
        // lower bound of 1 covers a bar one column wide.
        const double t = static_cast<double>(x - bar.Left) / std::max(1, bar.Right - bar.Left - 1);
        // The added 0.5 rounds to the nearest value, which works because colour parts are never
        // negative. Blue halfway across is 128 + 80 * 0.5 = 168.
        const auto mix = [t](int a, int c) { return static_cast<int>(a + (c - a) * t + 0.5); };
        VLine(b, x, bar.Top, bar.Bottom,
              Rgb(mix(plat::RedOf(CaptionLeft), plat::RedOf(CaptionRight)),
                  mix(plat::GreenOf(CaptionLeft), plat::GreenOf(CaptionRight)),
                  mix(plat::BlueOf(CaptionLeft), plat::BlueOf(CaptionRight))));
    }
    TextIn(b, bar, bar.Left + 2, form.Caption(), DialogFont(White, plat::fsBold));
    // The close box is a square one pixel inside the bar at top and bottom. With cy = 22 the bar
    // covers rows 3 to 20, 18 in all, so s is 16 and the cross below is 10 by 10 with a margin of
    // 3.
    const int s = bar.Bottom - bar.Top - 2;
    const Rect close{bar.Right - 2 - s, bar.Top + 1, bar.Right - 2, bar.Bottom - 1};
    ButtonFace(b, close);
    for (int i = 0; i < s - 6; ++i) {
        // The close box's cross.
        b.FillRect({close.Left + 3 + i, close.Top + 3 + i, close.Left + 4 + i, close.Top + 4 + i},
                   Black);
        b.FillRect({close.Right - 4 - i, close.Top + 3 + i, close.Right - 3 - i, close.Top + 4 + i},
                   Black);
    }
    // Controls on a page come with their page control.
    std::vector<const plat::Control*> top;
    // The form's list can also hold controls that sit on a page. Drawn from here they would miss
    // the page's inset and appear even when their tab is closed.
    for (const plat::Control* c : form.Controls())
        if (!c->Pages()) top.push_back(c);
    PaintControls(b, top, cx, cy);
    return b;
}

// Writes config-<tab>.png for each tab of the configuration dialog, as the
// settings stand, and editor.png: the lyric editor with the timed lines of
// the lyric file in its memo, as "Edit After Time Tagging" shows them.
inline void SnapshotDialogs(cantix::Plugin& plugin, const std::filesystem::path& lyricFile,
                            const std::string& artist, const std::string& title,
                            const std::filesystem::path& outDir) {
    auto write = [&](const plat::Bitmap24& picture, const std::string& name,
                     const std::string& what) {
        const std::filesystem::path png = outDir / name;
        plat::sim::WritePng(picture, png.string());
        std::cout << "  " << png.string() << "  (" << what << ", " << picture.Width() << " x "
                  << picture.Height() << ")\n";
    };
    std::cout << "\nthe dialogs:\n";
    cantix::TConfigForm& config = *plugin.ConfigForm;
    // Remembered because the loop below opens each tab in turn on the live form. The tab is put
    // back after the last picture.
    const int shown = config.Pages.ActivePage();
    const auto& tabs = config.Pages.PageCaptions();
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        config.Pages.SetActivePage(i);
        // A copy, since the loop lowers its letters for the file name while the message keeps the
        // caption as it is. Captions that differ only in case would write to the same file.
        std::string name = tabs[static_cast<size_t>(i)];
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        write(DialogPicture(config), "config-" + name + ".png",
              "the configuration dialog, tab \"" + tabs[static_cast<size_t>(i)] + "\"");
    }
    config.Pages.SetActivePage(shown);

    cantix::TEditForm& editor = *plugin.EditForm;
    std::vector<std::string> lines;
    std::ifstream in(lyricFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // The stream is binary and getline removes only the line feed, so lines of a Windows text
        // file still end in a carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Keeps lines that open with a bracket and a digit: "[00:12.00]text" passes, while
        // "[ar:Name]" and plain text do not. Anything before the bracket, even a space, excludes
        // the line. A file that cannot be opened gives an empty memo.
        if (line.size() > 1 && line[0] == '[' && std::isdigit(static_cast<unsigned char>(line[1])))
            lines.push_back(line);
    }
    editor.Edit1.SetText(artist);
    editor.Edit2.SetText(title);
    editor.Memo1.SetLines(lines);
    write(DialogPicture(editor), "editor.png", "the lyric editor with the tagged lyric");
    // Unlike the tab above, the editor's earlier contents are not saved. After this call the three
    // fields are empty whatever they held before.
    editor.Memo1.Clear();
    editor.Edit1.SetText("");
    editor.Edit2.SetText("");
}

} // namespace demo
