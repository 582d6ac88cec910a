// The limits every form keeps on both backends: no side beyond what the
// desktop can show (and a back buffer can hold), room for a full-screen frame,
// and a window of the largest size paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/window.h"

#if CANTIX_SIM
#include "support/test_files.h"
#else
#include <windows.h>

#include "win32/error_boxes.h"
#endif

namespace {

class FormLimits : public ::testing::Test {
protected:
#if CANTIX_SIM
    test::TestFiles files_; // makes the desktop
#endif
};

TEST_F(FormLimits, TheLargestFormHoldsTheDesktopAndAFullScreenFrame) {
    const plat::Size desktop = plat::DesktopSize();
    const plat::Size max = plat::MaxFormSize();
    // A full-screen viewer lays its frame (18 + 18 by 20 + 9 pixels) off screen.
    EXPECT_GE(max.Width, desktop.Width + 37) << desktop.Width;
    EXPECT_GE(max.Height, desktop.Height + 29) << desktop.Height;
    EXPECT_LE(max.Width, 2 * std::max(desktop.Width, 640)) << desktop.Width;
    EXPECT_LE(max.Height, 2 * std::max(desktop.Height, 480)) << desktop.Height;
    // Its back buffer is within what a bitmap may have.
    EXPECT_LE(std::int64_t{plat::DibStride(max.Width)} * max.Height, plat::Bitmap24::MaxBytes);
}

TEST_F(FormLimits, SizesAreHeldWithinTheLimit) {
    const plat::Size max = plat::MaxFormSize();
    struct Case {
        const char* Name;
        int Width, Height;
        bool Held; // beyond the limit
    };
    for (const Case& c :
         {Case{"Ordinary", 300, 200, false}, Case{"Stored20000", 20000, 20000, true},
          Case{"WideOnly", 100000, 50, true}, Case{"IntMax", INT_MAX, INT_MAX, true},
          Case{"Negative", -5, -1, false}}) {
        SCOPED_TRACE(c.Name);
        plat::Form form;
        form.SetBounds(10, 20, c.Width, c.Height);
        const int w = c.Held ? std::min(c.Width, max.Width) : std::max(c.Width, 0);
        const int h = c.Held ? std::min(c.Height, max.Height) : std::max(c.Height, 0);
        EXPECT_EQ(form.Width(), w);
        EXPECT_EQ(form.Height(), h);
        EXPECT_EQ(form.Left(), 10);
        EXPECT_EQ(form.Top(), 20);
        form.SetWidth(INT_MAX);
        EXPECT_EQ(form.Width(), max.Width) << "every setter keeps the limit";
    }
}

TEST_F(FormLimits, AFormOfTheLargestSizePaints) {
    plat::Form form;
    form.SetBounds(0, 0, 20000, 20000);
    form.SetWindowColor(plat::Rgb(10, 20, 30));
    plat::Bitmap24 back(form.Width(), form.Height());
    form.PaintWindow(back);
    EXPECT_EQ(back.Pixel(back.Width() - 1, back.Height() - 1), plat::Rgb(10, 20, 30));
#if CANTIX_WIN32
    // The window's own paint allocates its back buffer of that size.
    test::ErrorBoxRecorder boxes;
    form.Show();
    RedrawWindow(reinterpret_cast<HWND>(form.Handle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
#endif
}

} // namespace
