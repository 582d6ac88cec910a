#pragma once
// Real input for the Win32 backend's tests: keys, mouse clicks and drags
// through SendInput, and message pumping while waiting for their effect.
#include <windows.h>

#include <functional>
#include <vector>

namespace test {

// Dispatches this thread's messages for about ms milliseconds.
inline void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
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
        PumpFor(10);
    }
    return true;
}

// A key as the user types it: a virtual key, optionally with Shift held.
struct Key {
    WORD Vk;
    bool Shift = false;
};

// Presses and releases each key in order.
inline void SendKeys(const std::vector<Key>& keys) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(in);
    };
    for (const Key& k : keys) {
        if (k.Shift) add(VK_SHIFT, false);
        add(k.Vk, false);
        add(k.Vk, true);
        if (k.Shift) add(VK_SHIFT, true);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Types text made of letters, digits and blanks.
inline void SendText(const char* text) {
    std::vector<Key> keys;
    for (const char* p = text; *p; ++p) {
        const SHORT vk = VkKeyScanA(*p);
        keys.push_back(Key{static_cast<WORD>(vk & 0xFF), (vk & 0x100) != 0});
    }
    SendKeys(keys);
}

// A left click at a screen point.
inline void SendClick(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

inline void SendMouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
    PumpFor(30);
}

// The pointer moves to the screen point: put there, then a move of no
// distance so that the window under it (or holding the capture) hears of it.
inline void MoveTo(int x, int y) {
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_MOVE);
}

// A left press or release at the screen point; the button's message carries
// the point, so no move is sent for it.
inline void LeftDown(int x, int y) {
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
}
inline void LeftUp(int x, int y) {
    SetCursorPos(x, y);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

// A left-button drag from one screen point to another in steps moves.
inline void Drag(POINT from, POINT to, int steps) {
    LeftDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    LeftUp(to.x, to.y);
}

// The screen point at the middle of a window.
inline POINT CentreOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace test
