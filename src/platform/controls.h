#pragma once
// Dialog controls. Each control object is the live store of its value: code
// reads and writes the object, never a window. Placed on a form, a control
// also has a place, a caption, visible and enabled states and a tab order; a
// backend that shows real dialogs gives each placed control an OS control of
// its own, writes the object's value into it and turns what the user does
// there back into the object's value and events. On the simulation the
// objects are the whole control, and the desktop acts on them as a user would.
//
// Events fire on change only. Those named "from the user" fire for what a
// user does (and what a test does through the desktop), not for writes from
// code; the others fire for both.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/types.h"

namespace plat {

class Form;
class PageControl;

// Virtual key codes the controls report in their key events.
constexpr int VkBack = 0x08;
constexpr int VkDelete = 0x2E;

enum class ControlKind {
    SpinEdit,
    CheckBox,
    ComboBox,
    TrackBar,
    Edit,
    Memo,
    Shape,
    StaticText,
    Button,
    Label,
    GroupBox,
    ListBox,
    PageControl,
    Bevel,
};

// What changed in a control, so that a backend updates only that part.
enum class ControlChange { Placement, Caption, State, Value, Items, Look };

// The backend's side of a placed control (a child window on Win32, nothing
// on the simulation).
struct ControlPeer;
struct ControlPeerDeleter {
    void operator()(ControlPeer* peer) const noexcept;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind Kind() const = 0;

    // Puts the control on a form at a position in the form's client area, at
    // the end of the form's tab order. Placing it again moves it to the other
    // parent (and to the end of that tab order).
    void Place(Form& parent, int left, int top, int width, int height);
    // Puts the control on one page of a page control, at a position in the
    // page's area (the page control's area below its tabs).
    void Place(PageControl& pages, int page, int left, int top, int width, int height);
    Form* Parent() const { return parent_; }
    PageControl* Pages() const { return pages_; }
    int Page() const { return page_; }

    // Position and size in the parent's client area (or the page's area).
    Rect Bounds() const { return bounds_; }
    void SetBounds(int left, int top, int width, int height);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether Tab stops at the control; on by default for the kinds a user
    // types into or clicks, off for labels, groups, swatches and samples.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    // Position in the form's tab order (0 first); -1 when not placed. Setting
    // it moves the control there and the others after it on by one.
    int TabOrder() const;
    void SetTabOrder(int order);

    // Whether a user can see the control now: it is visible, placed on a
    // visible form and, on a page control, on the active page of a showing one.
    bool Showing() const;
    // Whether a user could act on it now: showing, enabled, and its page
    // control (if any) enabled too.
    bool Usable() const;

    // The OS control (a child window's handle on Win32); 0 on the simulation
    // or before the control is placed.
    WindowHandle Handle() const;

    // Brings the backend's control up to date with everything this object
    // holds; the backends call it when a form is shown.
    void Refresh();

protected:
    explicit Control(bool tabStop) : tabStop_(tabStop) {}
    // Tells the backend that a part of the control changed (from code).
    void Changed(ControlChange what);

private:
    friend struct ControlInput;
    friend class PageControl;
    friend class ControlList;
    void Detach();
    // Gives the placed control its bounds and a backend control brought up
    // to date.
    void CreatePeer(const Rect& bounds);

    Form* parent_ = nullptr;
    PageControl* pages_ = nullptr;
    int page_ = -1;
    Rect bounds_;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_;
    std::unique_ptr<ControlPeer, ControlPeerDeleter> peer_;
};

// A spin box: an integer kept inside [Min, Max], with up and down arrows that
// step it by Increment; OnChange fires when the value actually changes.
class SpinEdit : public Control {
public:
    SpinEdit(int minValue, int maxValue, int value)
        : Control(true), min_(minValue), max_(maxValue),
          value_(std::clamp(value, minValue, maxValue)) {}
    ControlKind Kind() const override { return ControlKind::SpinEdit; }
    int Value() const { return value_; }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetValue(int v) {
        v = std::clamp(v, min_, max_);
        if (v == value_) return;
        value_ = v;
        Changed(ControlChange::Value);
        if (OnChange) OnChange();
    }
    int Increment = 1;
    std::function<void()> OnChange;

private:
    friend struct ControlInput;
    int min_, max_, value_;
};

class CheckBox : public Control {
public:
    explicit CheckBox(bool checked = false) : Control(true), checked_(checked) {}
    ControlKind Kind() const override { return ControlKind::CheckBox; }
    bool Checked() const { return checked_; }
    void SetChecked(bool on) {
        if (on == checked_) return;
        checked_ = on;
        Changed(ControlChange::Value);
    }
    // From the user: the box was clicked (or toggled with the space bar); it
    // has already changed.
    std::function<void()> OnClick;

private:
    friend struct ControlInput;
    bool checked_;
};

// A list of texts with at most one selected; ItemIndex -1 means none is. New
// items keep the selected index while it is still inside them.
class ItemList : public Control {
public:
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items) {
        items_ = std::move(items);
        Changed(ControlChange::Items);
        SetItemIndex(index_);
    }
    int ItemIndex() const { return index_; }
    // An index outside the items selects nothing.
    void SetItemIndex(int index) {
        index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
        Changed(ControlChange::Value);
    }
    // The text of the selected item, empty when none is selected.
    std::string Text() const {
        return index_ < 0 ? std::string() : items_[static_cast<size_t>(index_)];
    }

protected:
    explicit ItemList(std::vector<std::string> items) : Control(true), items_(std::move(items)) {}

private:
    friend struct ControlInput;
    std::vector<std::string> items_;
    int index_ = -1;
};

// A drop-down list (no free text).
class ComboBox : public ItemList {
public:
    explicit ComboBox(std::vector<std::string> items = {}, int index = -1)
        : ItemList(std::move(items)) {
        SetItemIndex(index);
    }
    ControlKind Kind() const override { return ControlKind::ComboBox; }
    // From the user: another entry was picked.
    std::function<void()> OnChange;
};

// A horizontal slider with a tick at every step; OnChange fires when the
// position actually changes.
class TrackBar : public Control {
public:
    TrackBar(int minValue, int maxValue, int position)
        : Control(true), min_(minValue), max_(maxValue),
          pos_(std::clamp(position, minValue, maxValue)) {}
    ControlKind Kind() const override { return ControlKind::TrackBar; }
    int Position() const { return pos_; }
    void SetPosition(int p) {
        p = std::clamp(p, min_, max_);
        if (p == pos_) return;
        pos_ = p;
        Changed(ControlChange::Value);
        if (OnChange) OnChange();
    }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    std::function<void()> OnChange;

private:
    friend struct ControlInput;
    int min_, max_, pos_;
};

// A single-line edit; OnChange fires when the text actually changes.
class Edit : public Control {
public:
    explicit Edit(std::string text = {}) : Control(true), text_(std::move(text)) {}
    ControlKind Kind() const override { return ControlKind::Edit; }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        Changed(ControlChange::Value);
        if (OnChange) OnChange();
    }
    std::function<void()> OnChange;

private:
    friend struct ControlInput;
    std::string text_;
};

// A multi-line edit with both scroll bars: its text as lines. Lines may be
// used directly; a shown dialog takes writes made there at its next showing
// or Refresh, writes through the methods at once.
class Memo : public Control {
public:
    Memo() : Control(true) {}
    ControlKind Kind() const override { return ControlKind::Memo; }
    std::vector<std::string> Lines;

    void SetLines(std::vector<std::string> lines) {
        Lines = std::move(lines);
        Changed(ControlChange::Value);
    }
    void Clear() { SetLines({}); }
    void Append(std::string line) {
        Lines.push_back(std::move(line));
        Changed(ControlChange::Value);
    }
    // The lines joined with CR LF, as the edit window holds them.
    std::string Text() const;
    // Splits at CR LF, CR or LF; an empty text is no line at all, and a text
    // ending with a line break ends with an empty line, as in an edit window.
    void SetText(const std::string& text) { SetLines(SplitText(text)); }
    static std::vector<std::string> SplitText(const std::string& text);
    // From the user: the text was edited.
    std::function<void()> OnChange;
};

// A colour swatch with a thin border.
class Shape : public Control {
public:
    explicit Shape(Color color = 0) : Control(false), color_(color) {}
    ControlKind Kind() const override { return ControlKind::Shape; }
    Color BrushColor() const { return color_; }
    void SetBrushColor(Color c) {
        color_ = c;
        Changed(ControlChange::Look);
    }
    // From the user: a mouse button was pressed on it.
    std::function<void()> OnMouseDown;

private:
    Color color_;
};

// A text sample: its caption drawn in a font and a colour on a background.
// The fields may be written directly (a shown dialog takes them at its next
// showing or Refresh); the setters show at once.
class StaticText : public Control {
public:
    StaticText() : Control(false) {}
    ControlKind Kind() const override { return ControlKind::StaticText; }
    FontSpec Font;
    Color BackColor = 0;
    void SetFont(FontSpec font) {
        Font = std::move(font);
        Changed(ControlChange::Look);
    }
    void SetBackColor(Color c) {
        BackColor = c;
        Changed(ControlChange::Look);
    }
    // From the user: a mouse button was pressed on it.
    std::function<void()> OnMouseDown;
};

// A push button. When the user clicks it, the parent form's modal result is
// set to ModalResult if that is not 0 (which ends a modal showing once the
// click is handled), and then OnClick runs; a handler that sets the form's
// result back to 0 keeps the dialog open.
class Button : public Control {
public:
    explicit Button(std::string caption = {}, int modalResult = 0)
        : Control(true), ModalResult(modalResult) {
        SetCaption(std::move(caption));
    }
    ControlKind Kind() const override { return ControlKind::Button; }
    int ModalResult;
    std::function<void()> OnClick;
};

// A caption on the form.
class Label : public Control {
public:
    explicit Label(std::string caption = {}) : Control(false) { SetCaption(std::move(caption)); }
    ControlKind Kind() const override { return ControlKind::Label; }
};

// A frame with a caption around other controls (which are placed on the
// form or page as usual; the group only draws).
class GroupBox : public Control {
public:
    explicit GroupBox(std::string caption = {}) : Control(false) { SetCaption(std::move(caption)); }
    ControlKind Kind() const override { return ControlKind::GroupBox; }
};

// A sunken line: horizontal when wider than high.
class Bevel : public Control {
public:
    Bevel() : Control(false) {}
    ControlKind Kind() const override { return ControlKind::Bevel; }
};

// A list box.
class ListBox : public ItemList {
public:
    explicit ListBox(std::vector<std::string> items = {}) : ItemList(std::move(items)) {}
    ControlKind Kind() const override { return ControlKind::ListBox; }
    // From the user: an item was selected with the mouse or the arrow keys.
    std::function<void()> OnClick;
    // From the user: a key was pressed while the list had the focus (a
    // virtual key code, such as VkDelete).
    std::function<void(int key)> OnKeyDown;
};

// Tabs over pages; the controls of a page show only while it is active.
class PageControl : public Control {
public:
    explicit PageControl(std::vector<std::string> pages = {})
        : Control(true), pages_(std::move(pages)) {}
    ~PageControl() override;
    ControlKind Kind() const override { return ControlKind::PageControl; }
    const std::vector<std::string>& PageCaptions() const { return pages_; }
    void SetPageCaptions(std::vector<std::string> pages);
    int ActivePage() const { return active_; }
    // An index outside the pages is ignored.
    void SetActivePage(int index);
    // From the user: another tab was chosen.
    std::function<void()> OnChange;

    // The controls placed on its pages, in placing order.
    const std::vector<Control*>& PageControls() const { return children_; }

private:
    friend struct ControlInput;
    friend class Control;
    std::vector<std::string> pages_;
    int active_ = 0;
    std::vector<Control*> children_;
};

// What a user does to controls, shared by the backends: the Win32 backend
// calls it for input in the real controls, the simulated desktop for a test's
// scripted input. Each returns false, changing nothing, when the control is
// not usable (hidden, disabled, not placed).
struct ControlInput {
    static bool Type(Edit& edit, std::string text);
    static bool Type(Memo& memo, const std::string& text);
    // Typed text in a spin box: a number is taken, clamped into the range; any
    // other text leaves the value.
    static bool Type(SpinEdit& spin, const std::string& text);
    // The OS control's text changed, however it came there (typed, or set by
    // another program): the object takes it as typed text, whatever its
    // state, since the window is what the user sees and what is kept.
    static void TakeText(Edit& edit, std::string text);
    static void TakeText(Memo& memo, const std::string& text);
    static void TakeText(SpinEdit& spin, const std::string& text);
    // The up (positive) or down arrow, steps times.
    static bool Spin(SpinEdit& spin, int steps);
    static bool Click(Button& button);
    static bool Click(CheckBox& box);
    static bool Press(Shape& shape);
    static bool Press(StaticText& text);
    static bool Pick(ComboBox& box, int index);
    static bool Pick(ListBox& list, int index);
    static bool Key(ListBox& list, int key);
    static bool Slide(TrackBar& bar, int position);
    static bool Choose(PageControl& pages, int index);
};

// Frames, lines and page tabs lie under the other controls, so that those get
// the mouse; the tab order follows that stacking, so they come last in it.
bool LiesUnder(const Control& control);

// The controls of a form that Tab visits, in tab order: tab stops that are
// usable now.
std::vector<Control*> TabCycle(const Form& form);

} // namespace plat
