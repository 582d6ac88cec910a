// Implements: Form::ShowModal on Win32, a modal message loop that runs until a
// modal result is set or the window is hidden or closed (Cancel).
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
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Hide();
    if (ModalResult() == 0) SetModalResult(2);
    return ModalResult();
}

} // namespace plat
