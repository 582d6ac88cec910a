// The portable part of the dialog controls: placing on forms and pages, tab
// order, what "showing" and "usable" mean, the memo's text form, and what a
// user's input does to each kind (shared by the Win32 controls and the
// simulated desktop).
#include "platform/controls.h"

#include <charconv>
#include <stdexcept>

#include "platform/control_peer.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace plat {

ControlList::~ControlList() {
    // The form is going: controls that outlive it are left unplaced.
    for (Control* c : std::vector<Control*>(Items))
        c->Detach();
}

Control::~Control() {
    Detach();
}

// Undoes a placement and does nothing to a control that has none. The peer goes first, while the
// links to form and page control are still set. Place, both destructors and a move to another
// parent rely on it to leave no pointer behind in either list.
void Control::Detach() {
    peer_.reset();
    if (pages_) std::erase(pages_->children_, this);
    if (parent_) std::erase(parent_->controls_.Items, this);
    pages_ = nullptr;
    parent_ = nullptr;
    page_ = -1;
}

void Control::Place(Form& parent, int left, int top, int width, int height) {
    Detach();
    parent_ = &parent;
    // The control joins the list before its peer is made, so the backend already finds its parent
    // and tab position.
    parent.controls_.Items.push_back(this);
    CreatePeer(Rect{left, top, left + width, top + height});
}

void Control::Place(PageControl& pages, int page, int left, int top, int width, int height) {
    // Checked before Detach, so a refused call leaves the control where it was.
    if (!pages.Parent()) throw std::logic_error("a page control must be placed before its pages");
    Detach();
    pages_ = &pages;
    page_ = page;
    pages.children_.push_back(this);
    parent_ = pages.Parent();
    // A control on a page is in two lists: the page control's children_, for following its pages,
    // and the form's Items, for the tab order.
    parent_->controls_.Items.push_back(this);
    CreatePeer(Rect{left, top, left + width, top + height});
}

void Control::CreatePeer(const Rect& bounds) {
    bounds_ = bounds;
    peer_.reset(backend::CreateControlPeer(*this));
    Refresh();
}

void Control::SetBounds(int left, int top, int width, int height) {
    bounds_ = Rect{left, top, left + width, top + height};
    Changed(ControlChange::Placement);
}

void Control::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed(ControlChange::Caption);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Only the page control's own flag changes. Its children keep theirs and are told to look
    // again, because Showing takes the page control into account.
    Changed(ControlChange::State);
    // Controls on the pages of a page control follow its visibility.
    if (auto* pc = dynamic_cast<PageControl*>(this))
        for (Control* c : pc->children_)
            c->Changed(ControlChange::State);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(ControlChange::State);
}

void Control::SetTabStop(bool on) {
    if (on == tabStop_) return;
    tabStop_ = on;
    Changed(ControlChange::State);
}

int Control::TabOrder() const {
    if (!parent_) return -1;
    const auto& items = parent_->controls_.Items;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void Control::SetTabOrder(int order) {
    if (!parent_) return;
    auto& items = parent_->controls_.Items;
    std::erase(items, this);
    // Clamped against the list without this control: moving A to 2 in A B C D inserts into B C D
    // and gives B C A D, and an order of 99 becomes 3, the last place.
    order = std::clamp(order, 0, static_cast<int>(items.size()));
    items.insert(items.begin() + order, this);
    backend::ReorderControlPeers(*parent_);
}

bool Control::Showing() const {
    if (!parent_ || !visible_ || !parent_->Visible()) return false;
    // Asks the page control in turn, so page controls nested on pages are followed outwards to the
    // form.
    return !pages_ || (pages_->Showing() && pages_->ActivePage() == page_);
}

bool Control::Usable() const {
    return Showing() && enabled_ && (!pages_ || pages_->Enabled());
}

WindowHandle Control::Handle() const {
    return peer_ ? backend::ControlPeerHandle(*peer_) : 0;
}

void Control::Changed(ControlChange what) {
    if (peer_) backend::UpdateControlPeer(*peer_, *this, what);
}

// Sends every kind of change. Items come before Value, since a selection needs its entries to be
// there first.
void Control::Refresh() {
    for (ControlChange what :
         {ControlChange::Placement, ControlChange::Caption, ControlChange::Items,
          ControlChange::Value, ControlChange::Look, ControlChange::State})
        Changed(what);
}

// No lines and one empty line both give an empty text, so SplitText cannot bring back the single
// empty line.
std::string Memo::Text() const {
    std::string text;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i) text += "\r\n";
        text += Lines[i];
    }
    return text;
}

// "a\r\nb\n" gives "a", "b" and an empty last line.
std::vector<std::string> Memo::SplitText(const std::string& text) {
    std::vector<std::string> lines;
    if (!text.empty()) {
        std::string line;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                lines.push_back(std::move(line));
                // A moved-from string has no promised content, so it is emptied before the next
                // line is gathered.
                line.clear();
                // Steps over the LF of a CR LF pair, which would otherwise count as a second break
                // and add an empty line.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                line += c;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

PageControl::~PageControl() {
    // Its pages' controls stay on the form, no longer on a page.
    for (Control* c : std::vector<Control*>(children_)) {
        // Without this, a child's later Detach would reach into the children_ of a destroyed page
        // control. Its parent_ stays, so it keeps its place in the tab order.
        c->pages_ = nullptr;
        c->page_ = -1;
    }
    children_.clear();
}

void PageControl::SetPageCaptions(std::vector<std::string> pages) {
    pages_ = std::move(pages);
    Changed(ControlChange::Items);
    // Keeps the active page inside the new list: page 3 of a list cut to two becomes 1. With no
    // pages the index 0 is refused, so active_ stays as it was.
    SetActivePage(std::clamp(active_, 0, std::max(0, static_cast<int>(pages_.size()) - 1)));
}

// Choosing the page that is already active still updates the peer and children. OnChange is not
// fired here; Choose does that for the user's input.
void PageControl::SetActivePage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    active_ = index;
    Changed(ControlChange::Value);
    for (Control* c : children_)
        c->Changed(ControlChange::State);
}

namespace {
// Runs a user event's handler inside the guard: input arrives from a window
// procedure on Win32, and an event must not end it.
template <class Handler, class... Args> void Fire(const Handler& handler, Args... args) {
    if (handler) Guarded([&] { handler(args...); });
}

} // namespace

bool LiesUnder(const Control& c) {
    return c.Kind() == ControlKind::PageControl || c.Kind() == ControlKind::GroupBox ||
           c.Kind() == ControlKind::Bevel;
}

// True means that the control could take the input, not that its text changed.
bool ControlInput::Type(Edit& edit, std::string text) {
    if (!edit.Usable()) return false;
    TakeText(edit, std::move(text));
    return true;
}

bool ControlInput::Type(Memo& memo, const std::string& text) {
    if (!memo.Usable()) return false;
    TakeText(memo, text);
    return true;
}

bool ControlInput::Type(SpinEdit& spin, const std::string& text) {
    if (!spin.Usable()) return false;
    TakeText(spin, text);
    return true;
}

// Unlike SetText, this does not report the change to the peer: the text is taken to come from the
// window, which already shows it.
void ControlInput::TakeText(Edit& edit, std::string text) {
    if (text == edit.text_) return;
    edit.text_ = std::move(text);
    Fire(edit.OnChange);
}

void ControlInput::TakeText(Memo& memo, const std::string& text) {
    auto lines = Memo::SplitText(text);
    // Compares lines, not raw text, so a text that differs only in its kind of line break is no
    // change.
    if (lines == memo.Lines) return;
    memo.Lines = std::move(lines);
    Fire(memo.OnChange);
}

// With a range of 0 to 100, "  42" gives 42 and "250" gives 100. Trailing characters, a leading
// plus sign, an empty text or a number too large for an int leave the value alone.
void ControlInput::TakeText(SpinEdit& spin, const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    while (begin < end && *begin == ' ')
        ++begin;
    auto [p, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || p != end) return;
    v = std::clamp(v, spin.min_, spin.max_);
    if (v == spin.value_) return;
    spin.value_ = v;
    Fire(spin.OnChange);
}

bool ControlInput::Spin(SpinEdit& spin, int steps) {
    if (!spin.Usable()) return false;
    // Computed in long long, since steps times Increment may not fit an int. An Increment below 1
    // counts as 1. From 95 with Increment 10 and a maximum of 100, two steps reach 115 and are cut
    // to 100.
    const long long target = static_cast<long long>(spin.value_) +
                             static_cast<long long>(steps) * std::max(spin.Increment, 1);
    spin.SetValue(static_cast<int>(std::clamp<long long>(target, spin.min_, spin.max_)));
    return true;
}

bool ControlInput::Click(Button& button) {
    if (!button.Usable()) return false;
    // The result is set first, so that the handler can still take it back
    // (setting the form's result to 0 keeps the dialog open).
    if (button.ModalResult != 0 && button.Parent())
        button.Parent()->SetModalResult(button.ModalResult);
    Fire(button.OnClick);
    return true;
}

bool ControlInput::Click(CheckBox& box) {
    if (!box.Usable()) return false;
    // Toggled before the event, so the handler reads the new state.
    box.SetChecked(!box.checked_);
    Fire(box.OnClick);
    return true;
}

bool ControlInput::Press(Shape& shape) {
    if (!shape.Usable()) return false;
    Fire(shape.OnMouseDown);
    return true;
}

bool ControlInput::Press(StaticText& text) {
    if (!text.Usable()) return false;
    Fire(text.OnMouseDown);
    return true;
}

bool ControlInput::Pick(ComboBox& box, int index) {
    if (!box.Usable() || index < 0 || index >= static_cast<int>(box.items_.size())) return false;
    // Picking the selected entry again succeeds without an event.
    if (index == box.index_) return true;
    box.index_ = index;
    Fire(box.OnChange);
    return true;
}

bool ControlInput::Pick(ListBox& list, int index) {
    if (!list.Usable() || index < 0 || index >= static_cast<int>(list.items_.size())) return false;
    list.index_ = index;
    // A list reports every click on an item, also on the selected one.
    Fire(list.OnClick);
    return true;
}

bool ControlInput::Key(ListBox& list, int key) {
    if (!list.Usable()) return false;
    if (list.OnKeyDown) Guarded([&] { list.OnKeyDown(key); });
    return true;
}

bool ControlInput::Slide(TrackBar& bar, int position) {
    if (!bar.Usable()) return false;
    // SetPosition clamps the position and fires OnChange itself, so nothing is fired here.
    bar.SetPosition(position);
    return true;
}

bool ControlInput::Choose(PageControl& pages, int index) {
    if (!pages.Usable() || index < 0 || index >= static_cast<int>(pages.pages_.size()))
        return false;
    if (index == pages.active_) return true;
    // The page is switched before OnChange runs, so the handler finds the new page active.
    pages.SetActivePage(index);
    Fire(pages.OnChange);
    return true;
}

std::vector<Control*> TabCycle(const Form& form) {
    std::vector<Control*> cycle;
    // Two passes over the form's order: first the ordinary controls, then those that lie under
    // others. A page control, an edit and a button placed in that order are visited as edit,
    // button, page control.
    for (bool containers : {false, true})
        for (Control* c : form.Controls())
            if (LiesUnder(*c) == containers && c->TabStop() && c->Usable()) cycle.push_back(c);
    return cycle;
}

} // namespace plat
