// The popup menu on Win32: a real menu built from the model, walked with the
// keyboard as a user walks it; the chosen item's handler runs after it closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/window.h"
#include "win32/input.h"

namespace {

using Path = std::vector<std::string>;

struct MenuWalk {
    const char* name;
    std::vector<test::Key> keys;
    // Captions from the top menu down to the item, without the & of the access key: "&Open ..."
    // inside "&File" is expected as {"File", "Open ..."}.
    Path chosen; // empty: dismissed
};

class Win32MenuWalk : public ::testing::TestWithParam<MenuWalk> {};

// Types the keys once the menu loop runs: a thread timer fires inside it.
std::vector<test::Key>* pendingKeys = nullptr;
// Popup holds the test inside the menu's own message loop, so the keys have to come from a
// callback dispatched there. A timer repeats until it is killed, hence KillTimer first: one timer
// types one walk.
void CALLBACK TypePending(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // Null again once Popup has returned, so a late tick types nothing.
    if (pendingKeys) test::SendKeys(*pendingKeys);
}

TEST_P(Win32MenuWalk, KeyboardChoosesTheItem) {
    plat::Form owner;
    owner.SetBounds(100, 100, 200, 120);
    owner.Show();
    owner.BringToForeground();
    test::PumpFor(50);

    plat::PopupMenu menu;
    std::vector<std::string> ran;
    menu.Items.Add("Head", [&] { ran.push_back("Head"); });
    menu.Items.AddSeparator();
    auto& file = menu.Items.Add("&File");
    file.Add("&New", [&] { ran.push_back("New"); });
    file.Add("&Open ...", [&] { ran.push_back("Open ..."); });
    auto& mode = menu.Items.Add("&Mode");
    auto& windowed = mode.Add("&Windowed", [&] { ran.push_back("Windowed"); });
    // "#32768" is the window class of Windows popup menus. FindWindow searches the top-level
    // windows of the whole desktop, so a menu left open by another program would fail this check
    // too.
    auto& full = mode.Add("F&ull Screen", [&] {
        // The menu has closed when the handler runs.
        EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
        ran.push_back("Full Screen");
    });
    windowed.SetRadioGroup(1);
    full.SetRadioGroup(1);
    windowed.SetChecked(true);
    auto& off = menu.Items.Add("&Disabled", [&] { ran.push_back("Disabled"); });
    off.Enabled = false;

    // A copy, since GetParam is const and pendingKeys points to a mutable vector. It has to
    // outlive Popup, where the timer reads it.
    std::vector<test::Key> keys = GetParam().keys;
    pendingKeys = &keys;
    // Set before Popup, which returns once the menu is gone. Without a window the timer belongs to
    // the thread, and whichever loop dispatches its messages calls TypePending.
    SetTimer(nullptr, 0, 100, &TypePending);
    const bool chosen = menu.Popup(owner.Handle(), {120, 120});
    pendingKeys = nullptr;

    EXPECT_EQ(chosen, !GetParam().chosen.empty());
    EXPECT_EQ(menu.LastChoice(), GetParam().chosen);
    // Passing through a submenu runs nothing; just the last caption of the path is expected.
    // {"Mode", "Full Screen"} gives {"Full Screen"}, and a dismissed menu gives an empty list.
    const std::vector<std::string> expectRan =
        GetParam().chosen.empty() ? std::vector<std::string>{} : Path{GetParam().chosen.back()};
    EXPECT_EQ(ran, expectRan);
}

// In the arrow walk the first Down selects Head, the second skips the separator to File and the
// third reaches Mode. Right opens its submenu on Windowed, Down moves to Full Screen and Return
// chooses it. After the disabled D the menu is still open, so Escape has to end the loop.
INSTANTIATE_TEST_SUITE_P(
    Keys, Win32MenuWalk,
    ::testing::Values(
        MenuWalk{"ArrowsIntoASubmenu",
                 {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}},
                 {"Mode", "Full Screen"}},
        MenuWalk{"FirstItem", {{VK_DOWN}, {VK_RETURN}}, {"Head"}},
        MenuWalk{"AccessKeys", {{'F'}, {'O'}}, {"File", "Open ..."}},
        MenuWalk{"EscapeClosesASubmenuThenTheMenu", {{'M'}, {VK_ESCAPE}, {VK_ESCAPE}}, {}},
        MenuWalk{"DisabledItemCannotBeChosen", {{'D'}, {VK_ESCAPE}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The states written once in the model show in the real menu: a radio bullet,
// ticks and greyed items, read back from the menu while it is open.
HMENU openMenu = nullptr;
// Filled in step with seenTypes and indexed by position, separator included: 0 Radio A, 1 Radio B,
// 2 the separator, 3 Ticked, 4 Grey.
std::vector<UINT> seenStates;
std::vector<UINT> seenTypes;
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND menuWindow = FindWindowA("#32768", nullptr);
    // The popup window answers MN_GETHMENU with the handle of the menu it shows, so the states
    // come from Windows and not from the model.
    if (menuWindow) openMenu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    if (openMenu) {
        for (int i = 0; i < GetMenuItemCount(openMenu); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE | MIIM_FTYPE;
            // TRUE looks the item up by position instead of command id, which reaches the
            // separator as well.
            GetMenuItemInfoA(openMenu, static_cast<UINT>(i), TRUE, &info);
            seenStates.push_back(info.fState);
            seenTypes.push_back(info.fType);
        }
    }
    // Sent even when no menu was found, since Popup would otherwise keep waiting for input.
    test::SendKeys({{VK_ESCAPE}});
}

TEST(Win32Menu, ShowsTheModelsStates) {
    plat::Form owner;
    owner.SetBounds(100, 100, 200, 120);
    owner.Show();
    owner.BringToForeground();
    plat::PopupMenu menu;
    auto& a = menu.Items.Add("Radio A");
    auto& b = menu.Items.Add("Radio B");
    a.SetRadioGroup(3);
    b.SetRadioGroup(3);
    b.SetChecked(true);
    menu.Items.AddSeparator();
    menu.Items.Add("Ticked").SetChecked(true);
    menu.Items.Add("Grey").Enabled = false;
    // These are globals: a repeated run in the same process would otherwise append to the old
    // entries and miss the count of 5.
    seenStates.clear();
    seenTypes.clear();
    openMenu = nullptr;
    SetTimer(nullptr, 0, 100, &ReadOpenMenu);
    EXPECT_FALSE(menu.Popup(owner.Handle(), {150, 150}));
    ASSERT_NE(openMenu, nullptr);
    // Fatal, because the checks below index up to element 4.
    ASSERT_EQ(seenStates.size(), 5u);
    EXPECT_NE(seenTypes[0] & MFT_RADIOCHECK, 0u);
    EXPECT_EQ(seenStates[0] & MFS_CHECKED, 0u);
    EXPECT_NE(seenStates[1] & MFS_CHECKED, 0u);
    EXPECT_NE(seenTypes[2] & MFT_SEPARATOR, 0u);
    EXPECT_NE(seenStates[3] & MFS_CHECKED, 0u);
    EXPECT_EQ(seenTypes[3] & MFT_RADIOCHECK, 0u);
    EXPECT_NE(seenStates[4] & MFS_DISABLED, 0u);
}

} // namespace
