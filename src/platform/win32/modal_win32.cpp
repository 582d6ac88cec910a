// Implements: Form::ShowModal on Win32, a modal message loop that runs until a
// modal result is set, the window is hidden or closed, or Escape is pressed
// (the last three give Cancel).
#include <windows.h>

#include "platform/window.h"

namespace plat {

int Form::ShowModal() {
    SetModalResult(0);
    Show();
    BringToForeground();
    MSG msg;
    while (ModalResult() == 0 && Visible() && IsWindow(reinterpret_cast<HWND>(Handle()))) {
        const BOOL r = GetMessageA(&msg, nullptr, 0, 0);
        if (r == 0) {
            // A quit request belongs to the loop outside this one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (r < 0) break;
        // Escape cancels, as in every dialog.
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            SetModalResult(2);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Hide();
    if (ModalResult() == 0) SetModalResult(2);
    return ModalResult();
}

} // namespace plat
