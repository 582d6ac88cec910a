#pragma once
// Real input for the Win32 backend's tests: keys and mouse clicks through
// SendInput, and message pumping while waiting for their effect.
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

// The screen point at the middle of a window.
inline POINT CentreOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace test
