// The Win32 modal loop: a result set while it runs ends it, Escape cancels.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

TEST(ModalForm, EndsWithTheResultSetWhileItRuns) {
    plat::Form form;
    form.SetBounds(10, 10, 200, 100);
    form.StartTimer(5, 30, [&] { form.SetModalResult(1); });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_FALSE(form.Visible());
    form.StopTimer(5);
}

TEST(ModalForm, EscapeAndClosingCancel) {
    plat::Form form;
    form.SetBounds(10, 10, 200, 100);
    PostMessageA(reinterpret_cast<HWND>(form.Handle()), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(form.ShowModal(), 2);
    PostMessageA(reinterpret_cast<HWND>(form.Handle()), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_FALSE(form.Visible());
}

} // namespace
