#pragma once
// Real mouse input for the Win32 tests: the pointer put at screen points and
// buttons pressed and released through SendInput, with message pumping while
// waiting for their effect.
#include <windows.h>

#include <functional>

namespace test::mouse {

// Dispatches this thread's messages for about ms milliseconds.
inline void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue; // a stop's request, not the test's
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Pumps until done() holds or timeoutMs passed; true when done() held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Pump(10);
    }
    return true;
}

inline void SendButton(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
    Pump(30);
}

// The pointer moves to the screen point: put there, then a move of no
// distance so that the window under it (or holding the capture) hears of it.
inline void MoveTo(int x, int y) {
    SetCursorPos(x, y);
    SendButton(MOUSEEVENTF_MOVE);
}

// A press or release at the screen point; the button's message carries the
// point, so no move is sent for it.
inline void LeftDown(int x, int y) {
    SetCursorPos(x, y);
    SendButton(MOUSEEVENTF_LEFTDOWN);
}
inline void LeftUp(int x, int y) {
    SetCursorPos(x, y);
    SendButton(MOUSEEVENTF_LEFTUP);
}

// A left-button drag from one screen point to another in steps moves.
inline void Drag(POINT from, POINT to, int steps) {
    LeftDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    LeftUp(to.x, to.y);
}

} // namespace test::mouse
