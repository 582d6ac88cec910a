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

// A window in front for the menus to belong to.
struct MenuOwner {
    plat::Form Form;
    MenuOwner() {
        Form.SetBounds(100, 100, 200, 120);
        Form.Show();
        Form.BringToForeground();
        test::PumpFor(50);
    }
};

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
    MenuOwner owner;

    plat::PopupMenu menu;
    std::vector<std::string> ran;
    menu.Items.Add("Head", [&] { ran.push_back("Head"); });
    menu.Items.AddSeparator();
    auto& file = menu.Items.Add("&File");
    file.Add("&New", [&] { ran.push_back("New"); });
    file.Add("&Open ...", [&] { ran.push_back("Open ..."); });
    auto& mode = menu.Items.Add("&Mode");
    auto& windowed = mode.Add("&Windowed", [&] { ran.push_back("Windowed"); });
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

    std::vector<test::Key> keys = GetParam().keys;
    pendingKeys = &keys;
    SetTimer(nullptr, 0, 100, &TypePending);
    const bool chosen = menu.Popup(owner.Form.Handle(), {120, 120});
    pendingKeys = nullptr;

    EXPECT_EQ(chosen, !GetParam().chosen.empty());
    EXPECT_EQ(menu.LastChoice(), GetParam().chosen);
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

// The menu that shows, read back item by item while it is open (from a
// thread timer that fires inside the menu loop), before the keys are typed.
struct OpenMenu {
    HMENU Menu = nullptr;
    std::vector<std::string> Captions;
    std::vector<UINT> States;
    std::vector<UINT> Types;
};
OpenMenu seen;
std::vector<test::Key> keysAfterReading;
void CALLBACK ReadOpenMenuThenType(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const HWND menuWindow = FindWindowA("#32768", nullptr);
    if (menuWindow)
        seen.Menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    if (seen.Menu) {
        for (int i = 0; i < GetMenuItemCount(seen.Menu); ++i) {
            char caption[64] = {};
            GetMenuStringA(seen.Menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
            seen.Captions.emplace_back(caption);
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE | MIIM_FTYPE;
            GetMenuItemInfoA(seen.Menu, static_cast<UINT>(i), TRUE, &info);
            seen.States.push_back(info.fState);
            seen.Types.push_back(info.fType);
        }
    }
    test::SendKeys(keysAfterReading);
}

// Opens the menu, reads it into seen and types the keys.
bool OpenAndType(plat::PopupMenu& menu, const MenuOwner& owner, std::vector<test::Key> keys) {
    keysAfterReading = std::move(keys);
    seen = OpenMenu{};
    SetTimer(nullptr, 0, 100, &ReadOpenMenuThenType);
    return menu.Popup(owner.Form.Handle(), {150, 150});
}

// The states written once in the model show in the real menu: a radio bullet,
// ticks and greyed items.
TEST(Win32Menu, ShowsTheModelsStates) {
    MenuOwner owner;
    plat::PopupMenu menu;
    auto& a = menu.Items.Add("Radio A");
    auto& b = menu.Items.Add("Radio B");
    a.SetRadioGroup(3);
    b.SetRadioGroup(3);
    b.SetChecked(true);
    menu.Items.AddSeparator();
    menu.Items.Add("Ticked").SetChecked(true);
    menu.Items.Add("Grey").Enabled = false;
    EXPECT_FALSE(OpenAndType(menu, owner, {{VK_ESCAPE}}));
    ASSERT_NE(seen.Menu, nullptr);
    ASSERT_EQ(seen.States.size(), 5u);
    EXPECT_NE(seen.Types[0] & MFT_RADIOCHECK, 0u);
    EXPECT_EQ(seen.States[0] & MFS_CHECKED, 0u);
    EXPECT_NE(seen.States[1] & MFS_CHECKED, 0u);
    EXPECT_NE(seen.Types[2] & MFT_SEPARATOR, 0u);
    EXPECT_NE(seen.States[3] & MFS_CHECKED, 0u);
    EXPECT_EQ(seen.Types[3] & MFT_RADIOCHECK, 0u);
    EXPECT_NE(seen.States[4] & MFS_DISABLED, 0u);
}

// The real menu is kept from one opening to the next and follows the model:
// captions and states changed in the model show at the next opening in the
// same menu, an item added makes the menu anew, and the keys choose the items
// they reach either way.
TEST(Win32Menu, IsKeptBetweenOpeningsAndFollowsTheModel) {
    MenuOwner owner;
    plat::PopupMenu menu;
    std::vector<std::string> ran;
    auto& alpha = menu.Items.Add("&Alpha", [&] { ran.push_back("Alpha"); });
    auto& beta = menu.Items.Add("&Beta", [&] { ran.push_back("Beta"); });

    EXPECT_FALSE(OpenAndType(menu, owner, {{VK_ESCAPE}}));
    const HMENU first = seen.Menu;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(seen.Captions, (std::vector<std::string>{"&Alpha", "&Beta"}));

    beta.Caption = "B&eta 2";
    beta.SetChecked(true);
    alpha.Enabled = false;
    EXPECT_TRUE(OpenAndType(menu, owner, {{'E'}}));
    EXPECT_EQ(seen.Menu, first) << "the same menu, not one made again";
    EXPECT_EQ(seen.Captions, (std::vector<std::string>{"&Alpha", "B&eta 2"}));
    ASSERT_EQ(seen.States.size(), 2u);
    EXPECT_NE(seen.States[0] & MFS_DISABLED, 0u);
    EXPECT_NE(seen.States[1] & MFS_CHECKED, 0u);
    EXPECT_EQ(ran, (std::vector<std::string>{"Beta"}));

    auto& gamma = menu.Items.Add("&Gamma");
    gamma.Add("&Delta", [&] { ran.push_back("Delta"); });
    EXPECT_TRUE(OpenAndType(menu, owner, {{'G'}, {'D'}}));
    EXPECT_EQ(seen.Captions, (std::vector<std::string>{"&Alpha", "B&eta 2", "&Gamma"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"Beta", "Delta"}));
    EXPECT_EQ(menu.LastChoice(), (Path{"Gamma", "Delta"}));
}

} // namespace
