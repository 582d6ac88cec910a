// The Win32 modal loop: a result set while it runs ends it, Escape cancels,
// and the thread's other windows are disabled meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/window.h"

namespace {

TEST(ModalForm, EndsWithTheResultSetWhileItRuns) {
    plat::Form form;
    form.SetBounds(10, 10, 200, 100);
    // Fires after 30 ms, by which time ShowModal is running its loop; the result given here is
    // what ShowModal returns.
    form.StartTimer(5, 30, [&] { form.SetModalResult(1); });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_FALSE(form.Visible());
    form.StopTimer(5);
}

TEST(ModalForm, EscapeAndClosingCancel) {
    plat::Form form;
    form.SetBounds(10, 10, 200, 100);
    // Posted before the loop exists: the message waits in the thread's queue until ShowModal reads
    // it. Asking for the handle first matters, as a message posted to a null window would belong
    // to no form.
    PostMessageA(reinterpret_cast<HWND>(form.Handle()), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(form.ShowModal(), 2);
    PostMessageA(reinterpret_cast<HWND>(form.Handle()), WM_CLOSE, 0, 0);
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_FALSE(form.Visible());
}

TEST(ModalForm, TheThreadsOtherWindowsTakeNoInputWhileItShows) {
    plat::Form viewer;
    viewer.SetBounds(300, 10, 100, 50);
    viewer.Show();
    plat::Form hidden;
    plat::Form dialog;
    dialog.SetBounds(10, 10, 200, 100);
    const HWND v = reinterpret_cast<HWND>(viewer.Handle());
    // Both start as the opposite of what is expected, so the checks fail if the timer never ran.
    bool viewerEnabled = true, dialogEnabled = false;
    // Sampled from inside the loop, because the windows are enabled again by the time ShowModal
    // returns.
    dialog.StartTimer(5, 30, [&] {
        viewerEnabled = IsWindowEnabled(v) != FALSE;
        dialogEnabled = IsWindowEnabled(reinterpret_cast<HWND>(dialog.Handle())) != FALSE;
        dialog.SetModalResult(1);
    });
    EXPECT_EQ(dialog.ShowModal(), 1);
    dialog.StopTimer(5);
    EXPECT_FALSE(viewerEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(IsWindowEnabled(v)) << "enabled again afterwards";
    EXPECT_TRUE(IsWindowEnabled(reinterpret_cast<HWND>(hidden.Handle())));
}

} // namespace
