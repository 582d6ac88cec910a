// Implements: the platform's error box (a task-modal MessageBoxA with the
// error icon and no owner) and the test hook that records error boxes instead.
#include <windows.h>

#include <utility>

#include "platform/errors.h"
#include "platform/win32/test_hooks.h"

namespace plat {

namespace {
win32::ErrorBoxSink& Sink() {
    static win32::ErrorBoxSink sink;
    return sink;
}
} // namespace

win32::ErrorBoxSink win32::SetErrorBoxSink(ErrorBoxSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

void ShowErrorBox(const std::string& text) noexcept {
    try {
        if (Sink()) {
            Sink()(text);
            return;
        }
    } catch (...) {
        // A failing sink must not turn one error into two; fall through to
        // the real box so that the text is not lost.
    }
    MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace plat
