// Implements: PopupMenu::Popup as a real Windows popup menu built from the
// model each time it opens (captions with access keys, submenus, separators,
// radio bullets, ticks, disabled items), tracked by TrackPopupMenu so that
// the mouse and the keyboard walk it like any Windows menu. The chosen
// command comes back as TPM_RETURNCMD's result, and its handler runs after
// the menu has closed.
// Not yet: owner-drawn items, bitmaps, menu bars.
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "platform/menu.h"

namespace plat {

namespace {

// Destroys the root menu and with it every submenu appended to it.
class MenuHandle {
public:
    MenuHandle() : menu_(CreatePopupMenu()) {
        if (!menu_) throw std::runtime_error("Cannot create a popup menu");
    }
    ~MenuHandle() { DestroyMenu(menu_); }
    MenuHandle(const MenuHandle&) = delete;
    MenuHandle& operator=(const MenuHandle&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

// Appends level's items to menu; ids index into commands (id = index + 1,
// since 0 is TrackPopupMenu's "nothing chosen").
void Build(HMENU menu, MenuItem& level, std::vector<MenuItem*>& commands) {
    for (int i = 0; i < level.Count(); ++i) {
        MenuItem& item = level[i];
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        if (item.IsSeparator()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_ID;
            info.fType = MFT_STRING | (item.RadioGroup() != 0 ? MFT_RADIOCHECK : 0u);
            info.fState = (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED) |
                          (item.Enabled ? MFS_ENABLED : MFS_DISABLED);
            info.dwTypeData = const_cast<char*>(item.Caption.c_str());
            if (item.IsSubmenu()) {
                const HMENU sub = CreatePopupMenu();
                if (!sub) throw std::runtime_error("Cannot create a popup menu");
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = sub;
                // A submenu inserted into its parent is destroyed with it, so
                // it is inserted before it is filled.
                InsertMenuItemA(menu, static_cast<UINT>(i), TRUE, &info);
                Build(sub, item, commands);
                continue;
            }
            commands.push_back(&item);
            info.wID = static_cast<UINT>(commands.size());
        }
        InsertMenuItemA(menu, static_cast<UINT>(i), TRUE, &info);
    }
}

} // namespace

bool PopupMenu::Popup(WindowHandle owner, Point screen) {
    lastChoice_.clear();
    const HWND hwnd = reinterpret_cast<HWND>(owner);
    MenuHandle menu;
    std::vector<MenuItem*> commands;
    Build(menu.Get(), Items, commands);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; the WM_NULL afterwards lets a second open work at once.
    SetForegroundWindow(hwnd);
    const UINT id = static_cast<UINT>(TrackPopupMenu(
        menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        screen.X, screen.Y, 0, hwnd, nullptr));
    PostMessageA(hwnd, WM_NULL, 0, 0);
    if (id == 0 || id > commands.size()) return false;
    RunMenuChoice(*commands[id - 1], lastChoice_);
    return true;
}

} // namespace plat
