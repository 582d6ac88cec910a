#pragma once
// Popup menus as a portable model: items with captions, submenus, radio
// groups, enabled and checked states and a handler each. A backend shows the
// model (a real popup menu on Win32, a scripted answer on the simulation);
// the states are written once, here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

class MenuItem {
public:
    MenuItem() = default;
    explicit MenuItem(std::string caption) : Caption(std::move(caption)) {}
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // "-" makes a separator. An "&" marks the next character as the item's
    // access key, as on Windows ("&&" is a literal ampersand).
    std::string Caption;
    bool Enabled = true;
    // Runs after the menu has closed, when the user chose this item.
    std::function<void()> OnClick;

    bool IsSeparator() const { return Caption == "-"; }
    bool IsSubmenu() const { return !items_.empty(); }

    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the other items of its group in the same
    // submenu; unchecking touches nothing else.
    void SetChecked(bool on);
    // 0: not a radio item. Radio items show a bullet instead of a tick.
    int RadioGroup() const { return radioGroup_; }
    void SetRadioGroup(int group) { radioGroup_ = group; }

    // The submenu's items, in order. References stay valid until the item is
    // removed (Clear, Remove) or its menu destroyed.
    MenuItem& Add(std::string caption, std::function<void()> onClick = {});
    MenuItem& AddSeparator() { return Add("-"); }
    void Clear() { items_.clear(); }
    void Remove(const MenuItem& item);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem& operator[](int index) const { return *items_.at(static_cast<size_t>(index)); }
    MenuItem* Parent() const { return parent_; }

    // The item reached by captions, one per submenu level, compared without
    // the access-key marks ("Show", "Lyric"); nullptr when there is none.
    MenuItem* Find(const std::vector<std::string>& captionPath);

private:
    std::vector<std::unique_ptr<MenuItem>> items_;
    MenuItem* parent_ = nullptr;
    bool checked_ = false;
    int radioGroup_ = 0;
};

// The caption as shown, without access-key marks ("&File" is "File").
std::string PlainCaption(const std::string& caption);

class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // The top level of the menu: its items are the menu's items.
    MenuItem Items;

    // Shows the menu at a screen point and returns when it has closed. The
    // chosen item's handler runs then, inside the platform's guard, so a
    // handler may show the menu again or rebuild it. owner is the window the
    // menu belongs to (on Win32 it receives the menu's focus while it shows).
    // Returns true when an item was chosen.
    bool Popup(WindowHandle owner, Point screen);

    // How the last Popup ended: the chosen item's caption path, empty when
    // the menu was dismissed.
    const std::vector<std::string>& LastChoice() const { return lastChoice_; }

private:
    // What the backend keeps from one opening to the next (on Win32 the
    // real menu, made again only when the model's items change).
    struct Shown;
    std::unique_ptr<Shown> shown_;
    std::vector<std::string> lastChoice_;
};

// The caption path of an item below a menu's top level.
std::vector<std::string> CaptionPath(const MenuItem& item);

// Runs the chosen item's handler after its menu closed (shared by both
// backends): the handler is copied first, because it may rebuild the menu
// that holds the item.
void RunMenuChoice(MenuItem& item, std::vector<std::string>& lastChoice);

} // namespace plat
