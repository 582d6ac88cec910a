#pragma once
// The viewer window TForm1: a borderless, skinned window that shows the lyric,
// the visualisation or the about screen. Its operations are split across
// files by subsystem (chrome, placement, painter, ...).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cantix_version.h"

#include "core/plugin_state.h"
#include "platform/control_form.h"
#include "platform/image_control.h"
#include "platform/menu.h"
#include "settings/plugin_ini.h"
#include "settings/settings.h"
#include "viewer/desktop_lyric.h"
#include "viewer/line_extents.h"
#include "viewer/lyric_layout.h"
#include "viewer/viewer_link.h"
#include "visual/sound_view.h"
#include "visual/visualization.h"

namespace cantix {

// The visualisation's settings as the store holds them now. A frame needs only
// the values that act at once; ReadLiveVisSettings refreshes just those.
VisSettings VisSettingsOf(const TSettings& settings);
void ReadLiveVisSettings(const TSettings& settings, VisSettings& into);

class TForm1 : public plat::ControlForm {
public:
    // state: the plug-in's shared state. settings: the live settings store.
    // link: what the viewer asks of the plug-in, the editor and the host.
    // All three outlive the form.
    TForm1(PluginState& state, const TSettings& settings, TViewerLink& link);

    // The message any program may send the viewer to show the editor while
    // playback pauses.
    static constexpr unsigned EditorMessage = 20000;
    // The poll timer: the link's tick every 100 ms, until the window goes.
    void StartPollTimer();

    // The handler of the window's creation: initial size and fields.
    void FormCreate();

    // Skin sizes that placement relies on: the title pieces are 25 pixels
    // wide, the side pieces 18 wide, the top pieces 20 high, the bottom 9.
    static constexpr int LeftSideWidth = 18;
    static constexpr int RightSideWidth = 18;
    static constexpr int TopLeftHeight = 20;
    static constexpr int BottomLeftHeight = 9;

    // The DPI the window is laid out for: its monitor's (96 is a scale S of
    // 1). Lengths of the 96-DPI layout (window sizes, the line height, the
    // grip's and the fit's steps, the attraction) are S times as long,
    // rounded to the nearest pixel; plugin.ini and the settings sets keep
    // them in 96-DPI units. The skin pieces are scaled by the whole factor
    // nearest S (halves up: 1.25 gives 1, 1.5 gives 2, 2.5 gives 3), pixel
    // by pixel, so that the skin stays crisp; the text area takes the rest.
    // Fonts are made at their point sizes for this DPI.
    int ViewDpi = plat::BaseDpi;
    static constexpr int SkinScaleFor(int dpi) { return dpi < 144 ? 1 : (dpi + 48) / 96; }
    int SkinScale() const { return SkinScaleFor(ViewDpi); }
    int Px(int units) const { return plat::ScaleToDpi(units, ViewDpi); }
    int Units(int pixels) const { return plat::ScaleFromDpi(pixels, ViewDpi); }
    // The line height and the lyric's fonts at the window's DPI.
    int LineHeightPx() const { return Px(Config().LineHeight()); }
    plat::FontSpec AtViewDpi(plat::FontSpec font) const {
        font.Dpi = ViewDpi;
        return font;
    }
    // The grip's steps: the width of the title pieces and the height of the
    // side pieces at 96 DPI, scaled as lengths.
    int StepX() const { return Px(25); }
    int StepY() const { return Px(29); }
    // The window came onto a monitor of another DPI: everything is laid out
    // again for it at the suggested place, at its 96-DPI size.
    void DpiChanged(int dpi, const plat::Rect& suggested) override;

    // Indexes of the skin pieces.
    enum Piece : int {
        TopLeft = 1,
        TitleFillLeft,
        TitleCapLeft,
        TitleBack,
        TitleCapRight,
        TitleFillRight,
        TopRight,
        LeftSide,
        RightSide,
        BottomLeft,
        Bottom,
        BottomRight,
        ArrowButton,
        EditLastButton,
        TimeTagButton,
        EditNextButton,
        ResizeCorner
    };

    // The text area.
    plat::ImageControl Image11;
    // Hidden: the about screen's logo.
    plat::ImageControl Image12;
    // The skin in use, and the built-in one.
    plat::Bitmap24 Skin;
    plat::Bitmap24 DefaultSkin;
    // The skin in use scaled by SkinScale(), which the pieces are cut from
    // when that is above 1; made again when the skin or the scale changes.
    plat::Bitmap24 ScaledSkin;
    const plat::Bitmap24& PieceSource() const { return SkinScale() == 1 ? Skin : ScaledSkin; }
    void ScaleSkin();
    // Gives every piece its size at the skin scale and draws them again.
    void SizePieces();
    // The visualisation that draws into the text area's picture.
    TVisualization Vis;

    // Fields in declaration order.
    int MinWidth = TPlacement::MinWidth;
    int MinHeight = TPlacement::MinHeight;
    int PressX = 0;
    int PressY = 0;
    bool Dragging = false;
    TDisplayMode ModeBeforeAbout = dmNone;
    std::array<plat::ImageControl*, 18> Pieces{}; // 1..17, owned by the form
    bool Focused = false;
    plat::ImageControl* TitleImage = nullptr; // owned by the form
    bool Docked = false;
    plat::Size SizeBeforeAbout;
    plat::Point PosBeforeFullScreen;

    // The lyric as MeasureLyric found it: its widest and tallest line in
    // either font, in pixels; -1 when not measured.
    int WidestLine = -1;
    int TallestLine = -1;
    // The sun's fade with playback (FollowPlayState): the play state of the
    // last poll tick in visualisation mode, and the fade under way.
    int LastPlayState = 0;
    bool WavesFadingIn = false;
    bool WavesFadingOut = false;

    // The remembered window size and the full-screen flag read at start.
    int VisWidth = TPlacement::FirstVisWidth;
    int VisHeight = TPlacement::FirstVisHeight;
    bool FullScreenStored = false;

    // Which edges of the host window a docked viewer lies on.
    struct TDockEdges {
        bool Left = false, Top = false, Bottom = false, Right = false;
        bool operator==(const TDockEdges&) const = default;
    } DockEdges;

    // The popup menu, item by item in menu order, each under its name. The
    // items live in the menu's model, which both backends show as it is;
    // ConnectMenu gives them their handlers, radio groups and first states.
    plat::PopupMenu PopupMenu1;
    plat::MenuItem& LyricsViewer1 = PopupMenu1.Items.Add(ProductName);
    plat::MenuItem& N1 = PopupMenu1.Items.AddSeparator();
    plat::MenuItem& File2 = PopupMenu1.Items.Add("File");
    plat::MenuItem& New1 = File2.Add("New");
    plat::MenuItem& Open1 = File2.Add("Open ...");
    plat::MenuItem& FindOnline1 = File2.Add("Find Online ...");
    plat::MenuItem& Configuration1 = PopupMenu1.Items.Add("Configuration ...");
    plat::MenuItem& Show1 = PopupMenu1.Items.Add("Show");
    plat::MenuItem& Lyric1 = Show1.Add("Lyric");
    plat::MenuItem& Vis1 = Show1.Add("Visualization");
    plat::MenuItem& N3 = Show1.AddSeparator();
    plat::MenuItem& Earlier1 = Show1.Add("Earlier");
    plat::MenuItem& Later1 = Show1.Add("Later");
    plat::MenuItem& SaveTiming1 = Show1.Add("Save Timing");
    plat::MenuItem& Mode1 = PopupMenu1.Items.Add("Mode");
    plat::MenuItem& Windowed1 = Mode1.Add("Windowed");
    plat::MenuItem& FullScreen1 = Mode1.Add("Full Screen");
    plat::MenuItem& Desktop1 = Mode1.Add("Desktop");
    plat::MenuItem& LockDesktop1 = Mode1.Add("Lock Desktop Lyric");
    // The settings sets' list rebuilds this submenu, which "Default" always
    // heads; until then it holds only that entry, which ConnectMenu adds.
    plat::MenuItem& Settings = PopupMenu1.Items.Add("Settings");
    plat::MenuItem& Close1 = PopupMenu1.Items.Add("Close");
    plat::MenuItem& N2 = PopupMenu1.Items.AddSeparator();
    plat::MenuItem& About1 = PopupMenu1.Items.Add("About");

    // Menu commands of the window itself.
    // Opens the menu again where it last opened (window left + PressX, window
    // top + PressY); nothing else.
    void OnHeaderClick();
    // Show the lyric (when the song has one) or the visualisation once: the
    // song's view is decided again with ShowLyric forced on or off, and the
    // setting is left as it was. An item already checked does nothing.
    void Lyric1Click();
    void Vis1Click();
    // The about screen: entered from the menu (a 275 x 136 window when
    // windowed, the whole screen otherwise), painted by PaintAbout and left
    // by LeaveAboutScreen, which gives back the mode and the windowed size.
    void About_Click();
    void LeaveAboutScreen();
    // A press on the text area, at (x, y) of its own coordinates: the right
    // button alone opens the menu there (not on the about screen), the left
    // button alone makes the host jump to the line drawn there in lyric mode
    // and ends the about screen.
    void OnLyricMouseDown(plat::MouseButton button, plat::ShiftState shift, int x, int y);
    // File -> New and Open ...: the lyric editor, through the link.
    void OnNew();
    void OnOpen();
    void OnFindOnline();
    // "Configuration ...": the live dialog, shown and its outcome applied by
    // the plug-in through the link, since where plugin.ini lies is the
    // plug-in's to know.
    void OnConfigure();
    // The Settings submenu's entry at position (0: "Default", then the sets
    // in list order) was chosen: that entry's set goes into the live store,
    // the window takes the set's size and the settings act at once; nothing
    // is written to plugin.ini.
    void OnSetClick(int position);

    // Chrome.
    // Takes over the skin of the host's skin directory when it newly comes
    // into use: its "cantix.bmp" when that exists, else the built-in skin;
    // the pieces are redrawn, laid out and the caption renewed. True when a
    // skin pack's bitmap newly came into use, whose settings then follow.
    bool TakeOverSkin(const std::string& skinDirectory);
    // The title pieces' first look while the viewer has the keyboard focus,
    // the second look otherwise; redrawn only when the look changes.
    void ShowFocusLook(bool focused);
    // Places and sizes every piece and the text area for the window's size,
    // and fills the tiled pieces.
    void LayoutChrome();
    // Lays out the title bar around a caption of that width (0: none).
    void LayoutTitle(int captionWidth);
    // Copies a non-tiled piece from the skin; tiled ones are left alone. The
    // window shows it at its next repaint, which the layout, the caption and
    // the text area's repaint ask for.
    void DrawPiece(int index, bool firstLook);
    void DrawAllPieces(bool firstLook);
    // Fill a tiled piece with copies of its skin rectangle along its width
    // (in the given look) or down its height (always the first look; a last
    // strip of one row stays blank).
    void TileHorizontal(int index, bool firstLook);
    void TileVertical(int index);
    // Renders the caption (the lyric's base name or the plug-in's name) and
    // lays out the title bar around it.
    void UpdateTitle();
    // Skin pictures: a skin pack's bitmap (a file that cannot be read as a
    // bitmap leaves the skin in use), or a copy of the built-in one.
    void LoadSkin(const std::string& path);
    void UseDefaultSkin();
    // A press of any button on the close square (strictly inside 10 < x < 20,
    // 5 < y < 15 of the top-right piece) stops the plug-in.
    void OnCloseClick(plat::MouseButton button, plat::ShiftState shift, int x, int y);
    // Stops the plug-in as the host's Quit does.
    void OnClose();

    // Mouse handlers of the drag elements (the surface, the title pieces, the
    // caption) and the grip, with x and y in the element's own coordinates.
    // A press also re-reads the host window's rectangle.
    void RereadHostRect();
    void OnMouseDown(plat::MouseButton button, plat::ShiftState shift, int x, int y);
    void OnMouseMove(plat::ShiftState shift, int x, int y);
    // sender: the released element (null for the window's surface).
    void OnMouseUp(const plat::ImageControl* sender, plat::MouseButton button,
                   plat::ShiftState shift, int x, int y);
    void OnCornerMove(plat::ShiftState shift, int x, int y);
    void OnArrowClick();
    // Placement.
    // The position, size and remembered sizes as plugin.ini keeps them.
    TPlacement Placement() const;
    void ApplyPlacement(const TPlacement& placement);
    // A docked, windowed viewer follows the host window's top-left corner;
    // host is the host window's rectangle now.
    void FollowHost(const plat::Rect& host);
    void UpdateDockEdges();
    void UpdateArrowButton();
    // Moves the window so that a resize to w x h keeps its docked edges (or
    // its centre, held on the screen when not docked).
    void AnchorForResize(int w, int h);
    // Resizes (not below MinWidth x MinHeight), lays out and repaints.
    void ResizeView(int w, int h);
    // Sizes the window to the measured lyric in steps of 25 x 29 pixels.
    void FitToLyric();
    void Windowed1Click();
    void FullScreen1Click();
    // The Desktop style: the viewer stays windowed, and the desktop lyric
    // shows the lyric over every window as well. "Lock Desktop Lyric" lets
    // every click pass through it (enabled in the Desktop style).
    void Desktop1Click();
    void LockDesktop1Click();
    // Windowed or Desktop: the viewer is a window of its own size.
    bool Windowed() const { return !FullScreen1.Checked(); }
    TDesktopLyric& DesktopLyric() { return desktopLyric_; }
    const TDesktopLyric& DesktopLyric() const { return desktopLyric_; }
    // Around other dialogs: not topmost, then topmost again if StayOnTop.
    void DropTopmost();
    void RestoreTopmost();
    // The screen state stored at the last stop: full screen through the Full
    // Screen command, or the windowed layout and surfaces.
    void EnterStoredScreenMode();
    // Applies the copied settings: window colour, topmost state, the lyric's
    // fit, the host's latency and delay (through the plug-in) and the
    // visualisation's derived values.
    void ApplySettings();
    // The visualisation's values derived from the settings.
    void ApplyVisSettings();
    // The window colour of the lyric modes: the lyric background.
    void ApplyLyricColor();
    void RestoreModeSize();
    // Visualisation surfaces at the size of the text area's picture.
    void CreateVisSurfaces();
    // Darkens the visible visualisation picture by amount in every colour
    // byte, over the surfaces' size; the caller repaints.
    void DarkenScreen(int amount);
    // The sun's waves with playback: all hidden (as many as the Waves
    // setting), and fully spread again at a song change.
    void HideAllWaves();
    void ResetWaveSpread();
    // A poll tick in visualisation mode with the host's play state: the
    // waves fade in when playback starts, and the frozen last frame fades
    // out tick by tick when it stops.
    void FollowPlayState(int playState);
    // Repaints the text area's image control.
    void RepaintImage11();
    // Display.
    // Shows what a song change found: the menu items for a found lyric, and
    // the lyric (shown) or the visualisation, repainted in the window's mode
    // size; then shows the window.
    void ShowSongState(bool found, bool shown);
    void SetDisplayMode(TDisplayMode mode);
    // sound: the host's sound data of this render call; silence otherwise.
    void RepaintView(const SoundView& sound = {});
    // The lyric view follows where the song stands: the current line, and
    // the scroll offset as the mode shows it. False when nothing visible
    // moved, so no repaint is needed.
    bool FollowLyric(const TLyricTiming& at);
    void PaintLyric();
    void MeasureLyric();
    // How the lyric's texts are encoded: UTF-8 for a decoded file, else ANSI.
    plat::TextEncoding LyricEncoding() const;
    // The visualisation frame and the about screen.
    void DrawVisFrame(const SoundView& sound);
    void PaintAbout();

    // Releases of the tagging buttons: each shows its released look again.
    void OnSetTimeTagUp();
    void OnEditNextUp();
    void OnEditLastUp();
    // Every key pressed in the window goes on to the host; none is consumed.
    void OnKeyDown(int key);

    // Timing. The shown lyric's timing is nudged by NudgeStepMs a wheel
    // notch over the text area (away from the user: the lines come earlier)
    // or a choice of "Earlier" or "Later"; the total shows in the caption
    // for NudgeCaptionMs. The nudge counts as a file's offset does (positive:
    // earlier) and lasts until the next song change, unless "Save Timing"
    // writes the lyric's total offset into its file. With extended reading
    // on, every lyric is also shown LyricDelay milliseconds later.
    static constexpr int NudgeStepMs = 100;
    static constexpr unsigned NudgeCaptionMs = 2000;
    static constexpr unsigned NudgeCaptionTimer = 101;
    int TimingNudge() const { return nudge_; }
    // Whether a lyric with timing is shown, which the nudge acts on.
    bool CanNudgeTiming() const;
    void NudgeTiming(int steps);
    void OnLyricWheel(int delta);
    // Writes the file's offset plus the nudge as the lyric's offset header
    // and reads the lyric back; a file that cannot be written is reported
    // and the nudge stays.
    void SaveTiming();
    // A song change: the nudge is dropped and the caption is the lyric's.
    void DropTimingNudge();
    // The caption while the nudge shows: "Timing +0.3 s".
    std::string NudgeCaption() const;
    // The lyric's position at a playback position, and the playback position
    // at which the lyric stands at lyricMs.
    int LyricPositionMs(int playbackMs) const;
    int PlaybackPositionMs(int lyricMs) const;
    // The host jumps to the entry's time (0 for an untagged line);
    // CurrentLine follows at the next render.
    void SeekToLine(int index);
    // The line of the lyric drawn across row y of the text area, in the
    // bands the painter draws its lines in (each the text's own height,
    // centred where the painter centres it); -1 when no line is there.
    int LineAtRow(int y) const;

    plat::ImageControl& PieceControl(int index) const {
        return *Pieces[static_cast<size_t>(index)];
    }

    PluginState& State;
    // The live settings store.
    const TSettings& Config() const { return settings_; }

private:
    void ConnectMenu();
    void ConnectMouse();
    // The Show submenu's timing items follow whether there is timing to nudge.
    void EnableTimingItems();
    // The lock item: checked while locked, enabled in the Desktop style.
    void EnableDesktopItems();
    void ShowNudgeCaption();
    int nudge_ = 0;     // milliseconds, positive: earlier
    int wheelRest_ = 0; // a part of a notch from a fine wheel
    bool nudgeShown_ = false;
    // Runs the song view's decision as if ShowLyric were showLyric; the
    // setting itself stays.
    void ShowSongViewWith(bool showLyric);
    // The tagging buttons' presses and releases and the window's keys.
    void ConnectEditingInput();
    const TSettings& settings_;
    TViewerLink& link_;
    // The long lines' measurements, kept from paint to paint.
    TLineExtents lineExtents_;
    // Word timing of the current line: where each of its words starts on
    // the row (and where the line ends), measured once per line and font;
    // the time into the line the view follows, and the border last drawn.
    struct WordPlaces {
        std::uint64_t Stamp = 0;
        int Line = -1;
        plat::FontSpec Font;
        int LineX = 0;
        std::vector<int> X;  // one per word time, then the line's right end
        std::vector<int> Ms; // the word times, relative to the line's
    };
    WordPlaces wordPlaces_;
    TLyricTiming followed_;
    int paintedBorder_ = -1;
    // The x of the border between sung and unsung of the current line, or
    // -1 when it has no word times (or its places are not yet measured).
    int WordBorder() const;
    void PlaceWords(const plat::FontSpec& font, int lineX);
    // Made after the store and the link it writes through.
    TDesktopLyric desktopLyric_;
};

} // namespace cantix
