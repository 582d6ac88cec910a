// Implements: Form::ShowModal on Win32, a modal message loop that runs until a
// modal result is set, the window is hidden or closed, or Escape is pressed
// (the last three give Cancel; Escape only where the form lets it). A form
// with dialog controls gets the focus on its first one, and its messages go
// through IsDialogMessage, so that Tab and Shift+Tab move between the
// controls and the arrow keys, space and access keys work as in any dialog.
// While it shows, the thread's other windows are disabled, so that no click
// on the viewer can reach a menu that would show the same form again.
#include <windows.h>

#include <vector>

#include "platform/win32/controls_win32.h"
#include "platform/window.h"

namespace plat {

namespace {

// Disables the calling thread's other visible, enabled top-level windows for
// its lifetime and enables exactly those again.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND modal) : modal_(modal) {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        for (HWND h : disabled_)
            EnableWindow(h, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (HWND h : disabled_)
            if (IsWindow(h)) EnableWindow(h, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Collect(HWND hwnd, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (hwnd != me->modal_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd))
            me->disabled_.push_back(hwnd);
        return TRUE;
    }
    HWND modal_;
    std::vector<HWND> disabled_;
};

} // namespace

int Form::ShowModal() {
    SetModalResult(0);
    Show();
    BringToForeground();
    const HWND hwnd = reinterpret_cast<HWND>(Handle());
    const bool dialog = !Controls().empty();
    if (dialog) win32::FocusFirstControl(*this);
    OtherWindowsDisabled others(hwnd);
    MSG msg;
    while (ModalResult() == 0 && Visible() && IsWindow(hwnd)) {
        const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
        if (r == 0) {
            // A quit request belongs to the loop outside this one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (r < 0) break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && EscapeCancels()) {
            SetModalResult(2);
            break;
        }
        // Enter and Escape reach the form as IDOK and IDCANCEL commands,
        // which it ignores: only buttons with a modal result end it.
        if (dialog && IsDialogMessageA(hwnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Hide();
    if (ModalResult() == 0) SetModalResult(2);
    return ModalResult();
}

} // namespace plat
