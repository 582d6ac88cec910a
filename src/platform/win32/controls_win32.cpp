// Implements: the dialog controls as real child windows of their form, made
// with the system's and comctl32's classes (EDIT, BUTTON, STATIC, COMBOBOX,
// LISTBOX, msctls_trackbar32, msctls_updown32 beside an EDIT, SysTabControl32)
// in the dialog font. The control object stays the store: a change from code
// is written into the window, and the user's input there (WM_COMMAND,
// WM_NOTIFY, WM_HSCROLL, WM_VKEYTOITEM reaching the form) goes through
// ControlInput into the object and its events. An edit window's text reaches
// its object however it changed: through EN_CHANGE, and for a memo, which
// sends none for WM_SETTEXT, through a wrapper of its procedure. Controls on
// pages are siblings of the tab control above it in the stacking, shown only
// on the active page; swatches, samples and labels are painted in their
// colours through WM_CTLCOLORSTATIC. Also DialogForm's frame and client size.
// Not yet: keyboard accelerators for labels, owner-drawn controls, themes.
#include <windows.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>

#include "platform/control_peer.h"
#include "platform/dialog_form.h"
#include "platform/errors.h"
#include "platform/win32/controls_win32.h"
#include "platform/win32/dpi_win32.h"
#include "platform/win32/gdi.h"
#include "platform/win32/own_module.h"

namespace plat {

struct ControlPeer {
    Control* Owner = nullptr;
    HWND Hwnd = nullptr;
    HWND UpDown = nullptr; // a spin box's arrows
    HBRUSH Brush = nullptr;
    Color BrushColor = 0;
    HFONT Font = nullptr; // a sample's own font; the others use the dialog font
    // The dialog font made for a DPI other than 96 (at 96 the stock one).
    HFONT DialogFont = nullptr;
    int FontDpi = BaseDpi;
    // The class's own procedure of a group box or a memo, which the peer wraps.
    WNDPROC BaseProc = nullptr;
    // The specification Font was made from, compared by UpdateLook to avoid making the same font
    // again.
    FontSpec FontKey;
    // Set while the peer writes into its own window, so that the window's
    // change notifications are not taken for the user's input.
    bool Writing = false;

    ~ControlPeer() {
        // Given back from any thread, so that a window this thread cannot
        // destroy runs no code of an unloaded image.
        if (BaseProc) SetWindowLongPtrA(Hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BaseProc));
        for (HWND h : {UpDown, Hwnd})
            if (h) {
                SetWindowLongPtrA(h, GWLP_USERDATA, 0);
                DestroyWindow(h);
            }
        if (Brush) DeleteObject(Brush);
        if (Font) DeleteObject(Font);
        if (DialogFont) DeleteObject(DialogFont);
    }
};

// Defined here because the delete needs the complete type, which only this source has.
void ControlPeerDeleter::operator()(ControlPeer* peer) const noexcept {
    delete peer;
}

namespace {

HWND H(WindowHandle h) {
    return reinterpret_cast<HWND>(h);
}

using win32::OwnModule;

// The initialiser of a function-local static runs once, on the first call; later calls cost only a
// check.
void InitCommonControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{};
        icc.dwSize = sizeof icc;
        icc.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS;
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

// Gives null for a null window and for one whose user data is zero, as in a peer being destroyed.
// Any other value is taken for a peer, so a child window that keeps something else in its user
// data must not be passed here.
ControlPeer* PeerOf(HWND hwnd) {
    return hwnd ? reinterpret_cast<ControlPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)) : nullptr;
}

// Reads the text in two steps, length and then content. The buffer has one extra byte for the
// terminator, and the final resize uses the count really copied, since the reported length may be
// larger: "abc" takes a buffer of 4 and ends as 3 characters; an empty window or a failed call
// gives an empty string.
std::string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    const int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

struct ClassAndStyle {
    const char* Class;
    DWORD Style;
    DWORD ExStyle;
};

// Picks the system class and the styles that go on top of WS_CHILD. Neither list style asks for
// sorting, so an item's index in the window equals its index in the control's Items, on which the
// selection code relies.
ClassAndStyle ClassFor(const Control& c) {
    switch (c.Kind()) {
    case ControlKind::Edit:
        return {"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::SpinEdit:
        return {"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Memo:
        return {"EDIT",
                ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL |
                    WS_HSCROLL,
                WS_EX_CLIENTEDGE};
    case ControlKind::CheckBox:
        return {"BUTTON", BS_AUTOCHECKBOX, 0};
    case ControlKind::Button:
        return {"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::GroupBox:
        return {"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::Label:
        return {"STATIC", SS_LEFT, 0};
    case ControlKind::StaticText:
        return {"STATIC", SS_CENTER | SS_CENTERIMAGE | SS_NOTIFY, 0};
    case ControlKind::Shape:
        return {"STATIC", SS_NOTIFY | WS_BORDER, 0};
    // The direction of the line comes from the bounds at the time the window is created: 200 by 2
    // gives a horizontal line, 2 by 200 a vertical one, and a square counts as horizontal.
    case ControlKind::Bevel:
        return {"STATIC",
                static_cast<DWORD>(c.Bounds().Width() >= c.Bounds().Height() ? SS_ETCHEDHORZ
                                                                             : SS_ETCHEDVERT),
                0};
    case ControlKind::ComboBox:
        return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case ControlKind::ListBox:
        return {"LISTBOX", LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                WS_EX_CLIENTEDGE};
    case ControlKind::TrackBar:
        return {TRACKBAR_CLASSA, TBS_HORZ | TBS_AUTOTICKS, 0};
    case ControlKind::PageControl:
        return {WC_TABCONTROLA, 0, 0};
    }
    // Reached only by a kind the switch does not list; it becomes a plain static window.
    return {"STATIC", 0, 0};
}

// Dialog layouts are given in 96-DPI units; a form shows them at its own
// DPI, each edge rounded to the nearest pixel.
int DpiOf(const Control& c) {
    return c.Parent() ? c.Parent()->Dpi() : BaseDpi;
}
Rect ScaledRect(const Rect& r, int dpi) {
    return Rect{ScaleToDpi(r.Left, dpi), ScaleToDpi(r.Top, dpi), ScaleToDpi(r.Right, dpi),
                ScaleToDpi(r.Bottom, dpi)};
}

// The stock dialog font at 96 DPI, and a font of its face with the same
// 11-pixel em scaled to any other DPI.
void UseDialogFont(ControlPeer& peer, int dpi) {
    if (peer.FontDpi == dpi && (dpi == BaseDpi || peer.DialogFont)) return;
    const HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT font = stock;
    if (dpi != BaseDpi) {
        LOGFONTA lf{};
        if (GetObjectA(stock, sizeof lf, &lf) == sizeof lf) {
            lf.lfHeight = -MulDiv(11, dpi, BaseDpi);
            lf.lfWidth = 0;
            if (HFONT made = CreateFontIndirectA(&lf)) font = made;
        }
    }
    for (HWND h : {peer.Hwnd, peer.UpDown})
        if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (peer.DialogFont) DeleteObject(peer.DialogFont);
    peer.DialogFont = font == stock ? nullptr : font;
    peer.FontDpi = dpi;
}

// The offset of a page's area inside its page control: below the tabs.
POINT PageOrigin(const PageControl& pages) {
    const Rect b = ScaledRect(pages.Bounds(), DpiOf(pages));
    POINT origin{b.Left, b.Top};
    if (const HWND tab = H(pages.Handle())) {
        RECT r{0, 0, b.Width(), b.Height()};
        SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
        origin.x += r.left;
        origin.y += r.top;
    }
    return origin;
}

// A control on a page needs three things to show: its own visibility, that of the page control,
// and its page being the active one. The windows are siblings, so hiding the tab window would not
// hide them by itself.
bool ShownInForm(const Control& c) {
    if (!c.Visible()) return false;
    const PageControl* pages = c.Pages();
    return !pages || (pages->Visible() && pages->ActivePage() == c.Page());
}

void UpdatePlacement(ControlPeer& peer, Control& c) {
    const int dpi = DpiOf(c);
    // A control's font follows its form's DPI, too.
    if (c.Kind() != ControlKind::StaticText) UseDialogFont(peer, dpi);
    Rect b = ScaledRect(c.Bounds(), dpi);
    if (const PageControl* pages = c.Pages()) {
        const POINT o = PageOrigin(*pages);
        b = Rect{b.Left + o.x, b.Top + o.y, b.Right + o.x, b.Bottom + o.y};
    }
    int height = b.Height();
    // A drop-down list's window includes its list.
    if (c.Kind() == ControlKind::ComboBox) height += ScaleToDpi(200, dpi);
    SetWindowPos(peer.Hwnd, nullptr, b.Left, b.Top, b.Width(), height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (peer.UpDown)
        SendMessageA(peer.UpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(peer.Hwnd), 0);
    // The controls of its pages follow a page control.
    if (auto* pages = dynamic_cast<PageControl*>(&c))
        for (Control* child : pages->PageControls())
            child->Refresh();
}

// Applies enabled, shown and tab stop to both windows of a spin box. A control on a page is also
// disabled with its page control, because the system passes this on only to real children.
void UpdateState(ControlPeer& peer, Control& c) {
    const PageControl* pages = c.Pages();
    const BOOL enabled = c.Enabled() && (!pages || pages->Enabled());
    for (HWND h : {peer.Hwnd, peer.UpDown}) {
        if (!h) continue;
        EnableWindow(h, enabled);
        // SW_SHOWNA shows the window without activating it, so a refresh does not take the focus.
        ShowWindow(h, ShownInForm(c) ? SW_SHOWNA : SW_HIDE);
        // The style is read after the two calls above, since they change its disabled and visible
        // bits; a value read earlier would write the old bits back.
        LONG style = GetWindowLongA(h, GWL_STYLE);
        // Only the edit of a spin box can be a tab stop, so Tab does not halt a second time at its
        // arrows.
        style = c.TabStop() && h == peer.Hwnd ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
        SetWindowLongA(h, GWL_STYLE, style);
    }
}

// Skipping equal text matters while the user types: the new text goes into the object, and if that
// leads to an update, writing it again would throw the caret back to the start. The flag is
// lowered at the end rather than restored, so callers cannot count on it staying raised across
// this call.
void SetTextIfDifferent(ControlPeer& peer, const std::string& text) {
    if (WindowText(peer.Hwnd) == text) return;
    peer.Writing = true;
    SetWindowTextA(peer.Hwnd, text.c_str());
    peer.Writing = false;
}

void FillList(HWND hwnd, UINT reset, UINT reserve, UINT add,
              const std::vector<std::string>& items) {
    // A long list is filled in one go: room for every item first, and one
    // repaint at the end instead of one per item. Turning drawing back on
    // shows a window, so a hidden one (on another page) is left as it is.
    const bool shown = (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown) SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hwnd, reset, 0, 0);
    std::size_t bytes = 0;
    for (const auto& item : items)
        bytes += item.size() + 1;
    SendMessageA(hwnd, reserve, items.size(), static_cast<LPARAM>(bytes));
    for (const auto& item : items)
        SendMessageA(hwnd, add, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (shown) {
        SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void UpdateItems(ControlPeer& peer, Control& c) {
    peer.Writing = true;
    switch (c.Kind()) {
    case ControlKind::ComboBox:
        FillList(peer.Hwnd, CB_RESETCONTENT, CB_INITSTORAGE, CB_ADDSTRING,
                 static_cast<ComboBox&>(c).Items());
        break;
    case ControlKind::ListBox:
        FillList(peer.Hwnd, LB_RESETCONTENT, LB_INITSTORAGE, LB_ADDSTRING,
                 static_cast<ListBox&>(c).Items());
        break;
    case ControlKind::PageControl: {
        SendMessageA(peer.Hwnd, TCM_DELETEALLITEMS, 0, 0);
        const auto& captions = static_cast<PageControl&>(c).PageCaptions();
        for (size_t i = 0; i < captions.size(); ++i) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(captions[i].c_str());
            SendMessageA(peer.Hwnd, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        break;
    }
    default:
        break;
    }
    peer.Writing = false;
}

// Copies the control's value into its window with Writing raised, so that notifications caused by
// the copy are ignored by Command and Notify. The text cases lower it first because
// SetTextIfDifferent handles the flag itself.
void UpdateValue(ControlPeer& peer, Control& c) {
    peer.Writing = true;
    switch (c.Kind()) {
    case ControlKind::Edit:
        peer.Writing = false;
        SetTextIfDifferent(peer, static_cast<Edit&>(c).Text());
        break;
    case ControlKind::Memo:
        peer.Writing = false;
        SetTextIfDifferent(peer, static_cast<Memo&>(c).Text());
        break;
    case ControlKind::SpinEdit: {
        auto& spin = static_cast<SpinEdit&>(c);
        // The range goes first because the arrows clamp the position to the range they have: 250
        // set while the range still ended at 100 would become 100.
        SendMessageA(peer.UpDown, UDM_SETRANGE32, static_cast<WPARAM>(spin.MinValue()),
                     spin.MaxValue());
        SendMessageA(peer.UpDown, UDM_SETPOS32, 0, spin.Value());
        peer.Writing = false;
        SetTextIfDifferent(peer, std::to_string(spin.Value()));
        break;
    }
    case ControlKind::CheckBox:
        SendMessageA(peer.Hwnd, BM_SETCHECK,
                     static_cast<CheckBox&>(c).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case ControlKind::ComboBox:
        // An index of -1 clears the selection, here and in the list box below.
        SendMessageA(peer.Hwnd, CB_SETCURSEL,
                     static_cast<WPARAM>(static_cast<ComboBox&>(c).ItemIndex()), 0);
        break;
    case ControlKind::ListBox:
        SendMessageA(peer.Hwnd, LB_SETCURSEL,
                     static_cast<WPARAM>(static_cast<ListBox&>(c).ItemIndex()), 0);
        break;
    case ControlKind::TrackBar: {
        auto& bar = static_cast<TrackBar&>(c);
        // As with the arrows, the limits precede the position, which would otherwise be clamped to
        // the old ones. Only the last message asks for a redraw, so the slider is drawn once.
        SendMessageA(peer.Hwnd, TBM_SETRANGEMIN, FALSE, bar.MinValue());
        SendMessageA(peer.Hwnd, TBM_SETRANGEMAX, FALSE, bar.MaxValue());
        SendMessageA(peer.Hwnd, TBM_SETTICFREQ, 1, 0);
        SendMessageA(peer.Hwnd, TBM_SETPOS, TRUE, bar.Position());
        break;
    }
    case ControlKind::PageControl:
        SendMessageA(peer.Hwnd, TCM_SETCURSEL,
                     static_cast<WPARAM>(static_cast<PageControl&>(c).ActivePage()), 0);
        break;
    default:
        break;
    }
    peer.Writing = false;
}

HFONT MakeFont(const FontSpec& spec) {
    const int dpi = spec.Dpi > 0 ? spec.Dpi : win32::ScreenDpi();
    const std::string name = spec.Name.substr(0, LF_FACESIZE - 1);
    return CreateFontA(-MulDiv(spec.Size, dpi, 72), 0, 0, 0,
                       (spec.Style & fsBold) ? FW_BOLD : FW_NORMAL, (spec.Style & fsItalic) != 0,
                       (spec.Style & fsUnderline) != 0, (spec.Style & fsStrikeOut) != 0,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, name.c_str());
}

void UpdateLook(ControlPeer& peer, Control& c) {
    if (c.Kind() == ControlKind::StaticText) {
        // A sample shows its font at its form's DPI.
        FontSpec spec = static_cast<StaticText&>(c).Font;
        spec.Dpi = DpiOf(c);
        if (!peer.Font || !(peer.FontKey == spec)) {
            HFONT font = MakeFont(spec);
            if (font) {
                SendMessageA(peer.Hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
                if (peer.Font) DeleteObject(peer.Font);
                peer.Font = font;
                peer.FontKey = spec;
            }
        }
    }
    InvalidateRect(peer.Hwnd, nullptr, TRUE);
}

// The brush a static-looking control is painted with: its own colour for
// swatches and samples, the form's colour for labels, boxes and sliders.
HBRUSH BrushFor(ControlPeer& peer, Color color) {
    // Testing for a missing brush as well as the colour keeps the initial BrushColor of 0 from
    // passing for a black brush. The peer owns the result, which stays valid until a call with
    // another colour.
    if (!peer.Brush || peer.BrushColor != color) {
        if (peer.Brush) DeleteObject(peer.Brush);
        peer.Brush = CreateSolidBrush(color);
        peer.BrushColor = color;
    }
    return peer.Brush;
}

// Answers a child's question for its colours: sets the text background in dc and returns the brush
// through result. False leaves the answer to the default handling.
bool ColourStatic(HDC dc, HWND child, LRESULT& result) {
    ControlPeer* peer = PeerOf(child);
    // The arrows of a spin box carry the same peer but are not its main window.
    if (!peer || peer->Hwnd != child) return false;
    Control& c = *peer->Owner;
    Color back = c.Parent() ? c.Parent()->WindowColor() : DialogFaceColor();
    switch (c.Kind()) {
    case ControlKind::Shape:
        back = static_cast<Shape&>(c).BrushColor();
        break;
    case ControlKind::StaticText:
        back = static_cast<StaticText&>(c).BackColor;
        SetTextColor(dc, static_cast<StaticText&>(c).Font.FontColor);
        break;
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox:
    case ControlKind::TrackBar:
        break;
    // Edits also arrive here when disabled or read-only, and keep the system's colours.
    default:
        return false;
    }
    // The background behind the letters has to match the brush, or the text would stand in boxes
    // of another colour.
    SetBkColor(dc, back);
    result = reinterpret_cast<LRESULT>(BrushFor(*peer, back));
    return true;
}

// The text of an edit window into its control object, whatever changed it.
void TakeWindowText(ControlPeer& peer) {
    Control& c = *peer.Owner;
    const std::string text = WindowText(peer.Hwnd);
    switch (c.Kind()) {
    case ControlKind::Edit:
        ControlInput::TakeText(static_cast<Edit&>(c), text);
        break;
    case ControlKind::Memo:
        ControlInput::TakeText(static_cast<Memo&>(c), text);
        break;
    case ControlKind::SpinEdit:
        ControlInput::TakeText(static_cast<SpinEdit&>(c), text);
        break;
    default:
        break;
    }
}

// The procedure of the controls whose class procedure the peer wraps. The
// form clips its children out of its own painting, and a group box does not
// paint its inside: it is filled with the form's colour first. A multi-line
// edit tells its form nothing of text set into it with WM_SETTEXT (as
// automation and accessibility tools set it), so the memo takes it after.
LRESULT CALLBACK WrappedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlPeer* peer = PeerOf(hwnd);
    if (!peer || !peer->BaseProc)
        return CallWindowProcA(reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC)),
                               hwnd, message, wParam, lParam);
    const ControlKind kind = peer->Owner->Kind();
    if (kind == ControlKind::GroupBox && message == WM_ERASEBKGND) {
        RECT r{};
        GetClientRect(hwnd, &r);
        const Color face =
            peer->Owner->Parent() ? peer->Owner->Parent()->WindowColor() : DialogFaceColor();
        FillRect(reinterpret_cast<HDC>(wParam), &r, BrushFor(*peer, face));
        return 1;
    }
    const LRESULT result = CallWindowProcA(peer->BaseProc, hwnd, message, wParam, lParam);
    if (kind == ControlKind::Memo && (message == WM_SETTEXT || message == EM_SETHANDLE)) {
        // Looked up again: the call may have ended the control.
        ControlPeer* still = PeerOf(hwnd);
        if (still && !still->Writing) Guarded([&] { TakeWindowText(*still); });
    }
    return result;
}

bool Command(HWND child, int code) {
    ControlPeer* peer = PeerOf(child);
    if (!peer || peer->Writing) return false;
    Control& c = *peer->Owner;
    switch (c.Kind()) {
    case ControlKind::Edit:
    case ControlKind::Memo:
        if (code == EN_CHANGE) TakeWindowText(*peer);
        return true;
    case ControlKind::SpinEdit:
        if (code == EN_CHANGE) TakeWindowText(*peer);
        // Leaving the box shows the value it holds (a typed number clamped,
        // other text replaced).
        if (code == EN_KILLFOCUS) UpdateValue(*peer, c);
        return true;
    case ControlKind::CheckBox:
        if (code == BN_CLICKED) {
            auto& box = static_cast<CheckBox&>(c);
            const bool on = SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (on != box.Checked()) ControlInput::Click(box);
        }
        return true;
    case ControlKind::Button:
        if (code == BN_CLICKED) ControlInput::Click(static_cast<Button&>(c));
        return true;
    case ControlKind::ComboBox:
        if (code == CBN_SELCHANGE)
            ControlInput::Pick(static_cast<ComboBox&>(c),
                               static_cast<int>(SendMessageA(child, CB_GETCURSEL, 0, 0)));
        return true;
    case ControlKind::ListBox:
        if (code == LBN_SELCHANGE)
            ControlInput::Pick(static_cast<ListBox&>(c),
                               static_cast<int>(SendMessageA(child, LB_GETCURSEL, 0, 0)));
        return true;
    case ControlKind::Shape:
        if (code == STN_CLICKED) ControlInput::Press(static_cast<Shape&>(c));
        return true;
    case ControlKind::StaticText:
        if (code == STN_CLICKED) ControlInput::Press(static_cast<StaticText&>(c));
        return true;
    default:
        return false;
    }
}

// Handles the two notifications that come as WM_NOTIFY: a tab chosen and a spin arrow pressed. The
// result is what the form returns to the sender.
bool Notify(const NMHDR& header, LRESULT& result) {
    ControlPeer* peer = PeerOf(header.hwndFrom);
    if (!peer || peer->Writing) return false;
    Control& c = *peer->Owner;
    if (c.Kind() == ControlKind::PageControl && header.code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageA(peer->Hwnd, TCM_GETCURSEL, 0, 0));
        auto& pages = static_cast<PageControl&>(c);
        // The tab has already changed in the window by now. When the choice is refused,
        // UpdateValue moves it back to the control's active page.
        if (!ControlInput::Choose(pages, index)) UpdateValue(*peer, c);
        result = 0;
        return true;
    }
    if (c.Kind() == ControlKind::SpinEdit && header.hwndFrom == peer->UpDown &&
        header.code == UDN_DELTAPOS) {
        // The header is the first member of the larger structure, so the cast holds for this code
        // only, which the condition has checked.
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        ControlInput::Spin(static_cast<SpinEdit&>(c), change.iDelta);
        // The object holds the value and has written it into the arrows and
        // the box; the arrows must not step again on their own.
        result = 1;
        return true;
    }
    return false;
}

// The kinds whose window text must not be overwritten with the caption, either because the text is
// their value or because they are lists, tabs or sliders.
bool HoldsText(const Control& c) {
    return c.Kind() == ControlKind::Edit || c.Kind() == ControlKind::Memo ||
           c.Kind() == ControlKind::SpinEdit || c.Kind() == ControlKind::ComboBox ||
           c.Kind() == ControlKind::ListBox || c.Kind() == ControlKind::PageControl ||
           c.Kind() == ControlKind::TrackBar;
}

} // namespace

namespace backend {

ControlPeer* CreateControlPeer(Control& control) {
    InitCommonControlsOnce();
    const HWND parent = H(control.Parent()->Handle());
    const ClassAndStyle cs = ClassFor(control);
    auto peer = std::make_unique<ControlPeer>();
    peer->Owner = &control;
    // A child window has its parent's DPI awareness.
    const win32::DpiAwareScope aware;
    peer->Hwnd = CreateWindowExA(cs.ExStyle, cs.Class, "", WS_CHILD | WS_CLIPSIBLINGS | cs.Style, 0,
                                 0, 0, 0, parent, nullptr, OwnModule(), nullptr);
    if (!peer->Hwnd) throw std::runtime_error(std::string("Cannot create a control: ") + cs.Class);
    SetWindowLongPtrA(peer->Hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer.get()));
    SendMessageA(peer->Hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    if (control.Kind() == ControlKind::GroupBox || control.Kind() == ControlKind::Memo)
        peer->BaseProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(peer->Hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WrappedProc)));
    if (control.Kind() == ControlKind::SpinEdit) {
        peer->UpDown = CreateWindowExA(0, UPDOWN_CLASSA, "",
                                       WS_CHILD | WS_CLIPSIBLINGS | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                           UDS_NOTHOUSANDS,
                                       0, 0, 0, 0, parent, nullptr, OwnModule(), nullptr);
        if (!peer->UpDown) throw std::runtime_error("Cannot create a control: " UPDOWN_CLASSA);
        SetWindowLongPtrA(peer->UpDown, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer.get()));
    }
    return peer.release();
}

// The way from object to window: each kind of change rewrites just its own part. Command, Notify
// and HandleControlMessage are the way back.
void UpdateControlPeer(ControlPeer& peer, Control& control, ControlChange what) {
    if (!peer.Hwnd) return;
    switch (what) {
    case ControlChange::Placement:
        UpdatePlacement(peer, control);
        break;
    case ControlChange::Caption:
        // The edits' window text is their value, not a caption.
        if (!HoldsText(control)) SetTextIfDifferent(peer, control.Caption());
        break;
    case ControlChange::State:
        UpdateState(peer, control);
        break;
    case ControlChange::Value:
        UpdateValue(peer, control);
        break;
    case ControlChange::Items:
        UpdateItems(peer, control);
        break;
    case ControlChange::Look:
        UpdateLook(peer, control);
        break;
    }
}

WindowHandle ControlPeerHandle(const ControlPeer& peer) {
    return reinterpret_cast<WindowHandle>(peer.Hwnd);
}

void ReorderControlPeers(Form& form) {
    // Tab follows the stacking of the child windows, top first: chain them
    // in tab order, frames and tabs last, so that they also lie under the
    // controls drawn on them.
    HWND previous = HWND_TOP;
    // Two passes over the same list: first the ordinary controls, then those that lie under
    // others. A group box, an edit and a button in that order end up stacked as edit, button,
    // group box.
    for (bool under : {false, true})
        for (Control* c : form.Controls()) {
            if (LiesUnder(*c) != under || !c->Handle()) continue;
            SetWindowPos(H(c->Handle()), previous, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // SetWindowPos puts a window directly beneath the one given, so each becomes the
            // anchor for the next.
            previous = H(c->Handle());
        }
}

} // namespace backend

namespace win32 {

// Entry point for the form's messages from its children. True means handled, with result as the
// value to return; false leaves the message to the form.
bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        // Menu and accelerator commands carry no window and do not belong to a control.
        if (!lParam) return false;
        result = 0;
        return Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR*>(lParam), result);
    case WM_HSCROLL:
        // A scroll bar of the form itself sends a null window here, for which PeerOf gives null.
        if (ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(lParam));
            peer && !peer->Writing && peer->Owner->Kind() == ControlKind::TrackBar) {
            // The position is asked from the slider because the message carries it only for some
            // scroll codes, and then in 16 bits.
            ControlInput::Slide(static_cast<TrackBar&>(*peer->Owner),
                                static_cast<int>(SendMessageA(peer->Hwnd, TBM_GETPOS, 0, 0)));
            result = 0;
            return true;
        }
        return false;
    case WM_VKEYTOITEM:
        if (ControlPeer* peer = PeerOf(reinterpret_cast<HWND>(lParam));
            peer && peer->Owner->Kind() == ControlKind::ListBox) {
            ControlInput::Key(static_cast<ListBox&>(*peer->Owner), LOWORD(wParam));
            result = -1; // the list box goes on with its own handling of the key
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return ColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    default:
        return false;
    }
}

// Brings all windows in line with their controls, then restacks them. The stacking comes last
// because it passes over controls that have no window.
void SyncControls(Form& form) {
    if (form.Controls().empty()) return;
    for (Control* c : form.Controls())
        c->Refresh();
    backend::ReorderControlPeers(form);
}

// With nothing in the tab cycle the focus stays where it is.
void FocusFirstControl(Form& form) {
    const auto cycle = TabCycle(form);
    if (!cycle.empty()) SetFocus(H(cycle.front()->Handle()));
}

} // namespace win32

// --- dialog frame ------------------------------------------------------------------

namespace {
// WS_CLIPCHILDREN keeps the form from painting over its controls, which is why group boxes have to
// fill their own background.
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
}

// Replaces the whole window style, so bits set earlier, visibility included, are dropped. The
// system keeps using the old frame until SWP_FRAMECHANGED makes it work out the new one.
DialogForm::DialogForm() {
    SetWindowLongA(H(Handle()), GWL_STYLE, static_cast<LONG>(DialogStyle));
    SetWindowPos(H(Handle()), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    SetWindowColor(DialogFaceColor());
}

// The frame's geometry in the screen's own pixels, as the window has it.
Size DialogForm::ClientSize() const {
    const win32::DpiAwareScope aware;
    RECT r{};
    GetClientRect(H(Handle()), &r);
    return Size{ScaleFromDpi(r.right - r.left, Dpi()), ScaleFromDpi(r.bottom - r.top, Dpi())};
}

void DialogForm::SetClientSize(int width, int height) {
    const win32::DpiAwareScope aware;
    layoutClient_ = {width, height};
    const int dpi = Dpi();
    RECT r{0, 0, ScaleToDpi(width, dpi), ScaleToDpi(height, dpi)};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(H(Handle()), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(H(Handle()), GWL_EXSTYLE)));
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void DialogForm::DpiChanged(int dpi, const Rect& suggested) {
    // The frame keeps the 96-DPI client size of its layout; the controls and
    // their fonts follow.
    Form::DpiChanged(dpi, suggested);
    SetClientSize(layoutClient_.Width, layoutClient_.Height);
    win32::SyncControls(*this);
}

Point DialogForm::ClientOrigin() const {
    const win32::DpiAwareScope aware;
    POINT p{0, 0};
    ClientToScreen(H(Handle()), &p);
    return Point{p.x, p.y};
}

// Asked from the system on each call, so a changed colour scheme shows in the next answer. The
// plain cast relies on Color having the byte order of COLORREF, as CreateSolidBrush in BrushFor
// does.
Color DialogFaceColor() {
    return static_cast<Color>(GetSysColor(COLOR_BTNFACE));
}

} // namespace plat
