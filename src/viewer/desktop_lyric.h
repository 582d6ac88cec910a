#pragma once
// The desktop lyric: the current line (and its companions) in large outlined
// text on a transparent window over the desktop and every other window, the
// next line smaller beneath, following the song as the viewer does. It draws
// only when what it shows changes (the line, the lyric, the style, the word
// border at its own font); a render call otherwise costs a few comparisons.
// The window is as wide as the lyric's widest row (at most the work area),
// worked out once per lyric, style and monitor, so it keeps its width while
// the song plays and a place dragged anywhere on the monitor stays exact.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin_state.h"
#include "platform/font.h"
#include "platform/layered_window.h"
#include "platform/window.h"
#include "settings/settings.h"
#include "viewer/line_extents.h"
#include "viewer/lyric_layout.h"
#include "viewer/outlined_text.h"

namespace cantix {

class TDesktopLyric {
public:
    // store: how a new place or lock reaches the settings store, which the
    // viewer only reads.
    using StoreSetting = std::function<void(TSettingId, int)>;
    TDesktopLyric(const PluginState& state, const TSettings& settings, StoreSetting store);
    ~TDesktopLyric();
    TDesktopLyric(const TDesktopLyric&) = delete;
    TDesktopLyric& operator=(const TDesktopLyric&) = delete;

    // The Desktop style begins: the window (made at the first start) takes
    // the stored lock and, at its first picture, the stored place on its
    // monitor, held inside that monitor's work area.
    void Start();
    // It ends: the window hides.
    void Stop();
    bool Active() const { return active_; }

    // Where the song stands, as the viewer follows it (at: the current
    // line's timing in the lyric view). Draws when what shows changed,
    // hides while no lyric is shown.
    void Follow(const TLyricTiming& at);
    // The settings it draws from changed: drawn again at once.
    void Restyle();
    void SetLocked(bool locked);

    // The window, once started (null before).
    plat::LayeredWindow* Window() const { return window_.get(); }
    // Whole drawings (the layout, the text's masks, outline and shadow) and
    // redraws of the word border alone, so far.
    std::uint64_t Draws() const { return draws_; }
    std::uint64_t BorderDraws() const { return borderDraws_; }

    // The window's font size in pixels on a monitor of that DPI.
    int FontPixels(int dpi) const;
    // The window's width for the lyric shown now, in pixels of its monitor.
    int FittedWidth() const { return fitWidth_; }
    // The stored place (96-DPI units from the monitor's corner, which is in
    // desktop pixels) as a screen point, and back.
    static plat::Point StoredToScreen(plat::Point stored, const plat::Monitor& monitor);
    static plat::Point ScreenToStored(plat::Point screen, const plat::Monitor& monitor);
    // How far above the bottom of the work area the window sits by default,
    // in 96-DPI units.
    static constexpr int DefaultBottomGap = 48;

private:
    // One row of the picture: a text in a font and its colours; word times
    // split a row at the border.
    struct Row {
        int Entry = 0; // its index in the lyric
        std::string_view Text;
        plat::FontSpec Font;
        plat::Color Unsung = 0;
        bool Current = false;
        int Top = 0, Bottom = 0; // the band of the picture it is coloured in
        int X = 0;               // where its cell starts
    };
    // What the picture shows; a difference means a drawing.
    struct Key {
        std::uint64_t Stamp = 0;
        int Line = -2;
        TDisplayMode Mode = dmNone;
        std::uint64_t Style = 0;
        bool operator==(const Key&) const = default;
    };
    // What the window's width depends on; a difference means a new fit.
    struct FitKey {
        std::uint64_t Stamp = 0;
        bool Tagging = false;
        std::uint64_t Style = 0;
        bool operator==(const FitKey&) const = default;
    };
    // The fonts of the rows at the monitor's DPI.
    struct Fonts {
        plat::FontSpec Current, Companion, Next;
    };
    void EnsureWindow();
    // The widest row the lyric can show in the mode, plus margins, held to
    // the work area's width.
    int FitWidth(const Fonts& fonts, plat::TextEncoding encoding, bool tagging, int margin);
    // The line shown as current in the mode (-1: none).
    int ShownLine() const;
    void Draw(const Key& key, const TLyricTiming& at);
    void Place();
    // The anchor moved into the work area as far as the window's size needs.
    void MoveToAnchor();
    void Moved(plat::Point topLeft);
    int BorderAt(const TLyricTiming& at) const;
    void PaintCurrent(int from, int to);

    const PluginState& state_;
    const TSettings& settings_;
    StoreSetting store_;
    std::unique_ptr<plat::LayeredWindow> window_;
    bool active_ = false;
    bool shown_ = false; // the window shows
    bool placed_ = false;
    // The top-left the user gave the window (or its default place), in
    // screen pixels: where it goes again when its size changes, held on the
    // work area, the held place never becoming the remembered one.
    plat::Point anchor_;
    plat::Monitor monitor_;
    Key drawn_;
    std::uint64_t style_ = 1;
    TLyricTiming lastAt_;
    // The picture and its layers as last drawn, the rows, and the word
    // places of the current line (one x per word time, then the line's end).
    plat::Picture32 picture_;
    TOutlinedText layers_;
    std::vector<Row> rows_;
    FitKey fitted_;
    int fitWidth_ = 0;
    TLineExtents extents_;
    std::vector<int> wordX_;
    std::vector<int> wordMs_;
    int border_ = -1;
    plat::Color sung_ = 0;
    std::uint64_t draws_ = 0;
    std::uint64_t borderDraws_ = 0;
};

} // namespace cantix
