// Implements: PopupMenu::Popup as a real Windows popup menu made from the
// model (captions with access keys, submenus, separators, radio bullets,
// ticks, disabled items), tracked by TrackPopupMenu so that the mouse and the
// keyboard walk it like any Windows menu. The menu is kept from one opening
// to the next: it is made again only when the model's items change (items
// added or removed, a separator or submenu where there was none), and an
// opening only writes the captions and states that changed since the last
// one. The chosen command comes back as TPM_RETURNCMD's result, and its
// handler runs after the menu has closed.
// Not yet: owner-drawn items, bitmaps, menu bars.
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/menu.h"
#include "platform/win32/dpi_win32.h"

namespace plat {

namespace {

enum class Kind { Command, Separator, Submenu };

Kind KindOf(const MenuItem& item) {
    return item.IsSeparator() ? Kind::Separator
                              : (item.IsSubmenu() ? Kind::Submenu : Kind::Command);
}

} // namespace

// One item of the real menu as it was last written, in the order of a walk
// through the model (each submenu's items right after it).
struct ShownItem {
    const MenuItem* Item;
    Kind ItemKind;
    int Children;
    HMENU Menu;    // the real menu that holds it
    UINT Position; // its position there
    std::string Caption;
    bool Enabled;
    bool Checked;
    bool Radio;
};

struct PopupMenu::Shown {
    HMENU Root = nullptr; // destroying it destroys every submenu in it
    std::vector<ShownItem> Items;
    // Command ids index into Commands (id = index + 1, since 0 is
    // TrackPopupMenu's "nothing chosen").
    std::vector<MenuItem*> Commands;

    Shown() = default;
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
    ~Shown() {
        if (Root) DestroyMenu(Root);
    }

    // Whether the model still has the items the real menu was made from.
    bool SameItems(const MenuItem& level) const {
        std::size_t at = 0;
        return SameLevel(level, at) && at == Items.size();
    }

    void Make(MenuItem& top) {
        if (Root) DestroyMenu(Root);
        Root = nullptr;
        Items.clear();
        Commands.clear();
        Root = CreatePopupMenu();
        if (!Root) throw std::runtime_error("Cannot create a popup menu");
        Build(Root, top);
    }

    // Writes what changed in the items' captions and states.
    void Refresh() {
        for (ShownItem& shown : Items) {
            const MenuItem& item = *shown.Item;
            if (shown.ItemKind == Kind::Separator) continue;
            if (shown.Caption == item.Caption && shown.Enabled == item.Enabled &&
                shown.Checked == item.Checked() && shown.Radio == (item.RadioGroup() != 0))
                continue;
            MENUITEMINFOA info = InfoOf(item);
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            SetMenuItemInfoA(shown.Menu, shown.Position, TRUE, &info);
            Remember(shown, item);
        }
    }

private:
    bool SameLevel(const MenuItem& level, std::size_t& at) const {
        for (int i = 0; i < level.Count(); ++i) {
            const MenuItem& item = level[i];
            if (at >= Items.size()) return false;
            const ShownItem& shown = Items[at++];
            if (shown.Item != &item || shown.ItemKind != KindOf(item) ||
                shown.Children != item.Count())
                return false;
            if (shown.ItemKind == Kind::Submenu && !SameLevel(item, at)) return false;
        }
        return true;
    }

    static MENUITEMINFOA InfoOf(const MenuItem& item) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fType = MFT_STRING | (item.RadioGroup() != 0 ? MFT_RADIOCHECK : 0u);
        info.fState = (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED) |
                      (item.Enabled ? MFS_ENABLED : MFS_DISABLED);
        info.dwTypeData = const_cast<char*>(item.Caption.c_str());
        return info;
    }

    static void Remember(ShownItem& shown, const MenuItem& item) {
        shown.Caption = item.Caption;
        shown.Enabled = item.Enabled;
        shown.Checked = item.Checked();
        shown.Radio = item.RadioGroup() != 0;
    }

    // Appends level's items to menu.
    void Build(HMENU menu, MenuItem& level) {
        for (int i = 0; i < level.Count(); ++i) {
            MenuItem& item = level[i];
            const UINT position = static_cast<UINT>(i);
            Items.push_back({&item, KindOf(item), item.Count(), menu, position, {}, {}, {}, {}});
            Remember(Items.back(), item);
            if (item.IsSeparator()) {
                MENUITEMINFOA info{};
                info.cbSize = sizeof info;
                info.fMask = MIIM_FTYPE;
                info.fType = MFT_SEPARATOR;
                InsertMenuItemA(menu, position, TRUE, &info);
                continue;
            }
            MENUITEMINFOA info = InfoOf(item);
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
            if (item.IsSubmenu()) {
                const HMENU sub = CreatePopupMenu();
                if (!sub) throw std::runtime_error("Cannot create a popup menu");
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = sub;
                // A submenu inserted into its parent is destroyed with it, so
                // it is inserted before it is filled.
                InsertMenuItemA(menu, position, TRUE, &info);
                Build(sub, item);
                continue;
            }
            Commands.push_back(&item);
            info.wID = static_cast<UINT>(Commands.size());
            InsertMenuItemA(menu, position, TRUE, &info);
        }
    }
};

PopupMenu::PopupMenu() = default;
PopupMenu::~PopupMenu() = default;

bool PopupMenu::Popup(WindowHandle owner, Point screen) {
    lastChoice_.clear();
    const HWND hwnd = reinterpret_cast<HWND>(owner);
    if (!shown_) shown_ = std::make_unique<Shown>();
    if (!shown_->Root || !shown_->SameItems(Items)) {
        shown_->Make(Items);
    } else {
        shown_->Refresh();
    }
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the WM_NULL afterwards lets a second open work at once.
    SetForegroundWindow(hwnd);
    // The point is in the screen's own pixels, as the plug-in's per-monitor
    // aware windows have their places.
    const UINT id = static_cast<UINT>([&] {
        const win32::DpiAwareScope aware;
        return TrackPopupMenu(shown_->Root,
                              TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                  TPM_NONOTIFY,
                              screen.X, screen.Y, 0, hwnd, nullptr);
    }());
    PostMessageA(hwnd, WM_NULL, 0, 0);
    // A handler that ran while the menu showed (a timer's) may have changed
    // the model's items; the choice then names an item that may be gone.
    if (id == 0 || id > shown_->Commands.size() || !shown_->SameItems(Items)) return false;
    // The handler may change the model and open the menu again.
    MenuItem& chosen = *shown_->Commands[id - 1];
    RunMenuChoice(chosen, lastChoice_);
    return true;
}

} // namespace plat
