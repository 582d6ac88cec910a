// The lyric page's "Show translation lines" check box and "Delay (ms)" spin
// box as real windows on Win32: they show the store, real clicks and keys
// change it at once, and they lie clear of the page's other controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/config_form.h"
#include "support/no_viewer.h"
#include "win32/input.h"

namespace {

HWND H(const plat::Control& c) {
    return reinterpret_cast<HWND>(c.Handle());
}

std::string Text(HWND hwnd) {
    char buffer[128] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

TEST(ConfigLyricControls, ShowTheStoreAndTakeRealInput) {
    test::NoViewer viewer;
    cantix::TSettings values;
    values.SetInt(cantix::TSettingId::ShowCompanions, 0);
    values.SetInt(cantix::TSettingId::LyricDelay, -250);
    cantix::TConfigForm form(viewer, values);
    form.Show();
    form.Pages.SetActivePage(cantix::TConfigForm::LyricsTab);
    SetForegroundWindow(reinterpret_cast<HWND>(form.Handle()));
    test::PumpFor(100);

    const HWND check = H(form.CheckBox14);
    const HWND spin = H(form.SpinEdit12);
    ASSERT_TRUE(IsWindowVisible(check));
    ASSERT_TRUE(IsWindowVisible(spin));
    EXPECT_EQ(Text(check), "Show translation lines");
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Text(spin), "-250");
    // The arrows are the edit's buddy and hold the setting's range.
    HWND upDown = nullptr;
    for (HWND c = GetWindow(GetParent(spin), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        if (std::string(cls) == UPDOWN_CLASSA &&
            reinterpret_cast<HWND>(SendMessageA(c, UDM_GETBUDDY, 0, 0)) == spin)
            upDown = c;
    }
    ASSERT_TRUE(upDown);
    int low = 0, high = 0;
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, -5000);
    EXPECT_EQ(high, 5000);

    // A store change shows; a click and keys change the store at once.
    values.SetInt(cantix::TSettingId::LyricDelay, 40);
    EXPECT_EQ(Text(spin), "40");
    test::SendClick(test::CentreOf(check));
    EXPECT_TRUE(test::PumpUntil([&] { return values.ShowCompanions(); }));
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SetFocus(spin);
    test::SendKeys({{VK_UP}, {VK_UP}});
    EXPECT_TRUE(test::PumpUntil([&] { return values.LyricDelay() == 42; })) << values.LyricDelay();

    // Clear of the page's other windows: the check box above it and the
    // Default button beside it, the line-height box on the delay's row.
    const auto rect = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    };
    const auto apart = [](const RECT& a, const RECT& b) {
        RECT both{};
        return !IntersectRect(&both, &a, &b);
    };
    for (const plat::Control* other : {static_cast<const plat::Control*>(&form.CheckBox12),
                                       static_cast<const plat::Control*>(&form.Button3),
                                       static_cast<const plat::Control*>(&form.SpinEdit3),
                                       static_cast<const plat::Control*>(&form.CheckBox4)}) {
        EXPECT_TRUE(apart(rect(check), rect(H(*other)))) << other->Caption();
        EXPECT_TRUE(apart(rect(spin), rect(H(*other)))) << other->Caption();
        EXPECT_TRUE(apart(rect(upDown), rect(H(*other)))) << other->Caption();
    }
    form.Hide();
}

} // namespace
