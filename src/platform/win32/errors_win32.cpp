// Implements: the platform's error box (a task-modal MessageBoxA with the
// error icon and no owner), the reporting of guarded failures through one
// repeat filter on the system's tick count, and the test hook that records
// error boxes instead.
#include <windows.h>

#include <mutex>
#include <utility>

#include "platform/errors.h"
#include "platform/win32/test_hooks.h"

namespace plat {

namespace {
win32::ErrorBoxSink& Sink() {
    static win32::ErrorBoxSink sink;
    return sink;
}

// Guarded work runs on any thread the host calls from; the filter's lock is
// held for the decision only, never while a box shows.
struct Failures {
    std::mutex Lock;
    RepeatFilter Filter;
};
Failures& TheFailures() {
    static Failures failures;
    return failures;
}
} // namespace

win32::ErrorBoxSink win32::SetErrorBoxSink(ErrorBoxSink sink) {
    // A new sink starts with no failures remembered.
    {
        const std::lock_guard<std::mutex> hold(TheFailures().Lock);
        TheFailures().Filter = RepeatFilter();
    }
    return std::exchange(Sink(), std::move(sink));
}

void ReportFailure(const std::string& text) noexcept {
    bool show = false;
    try {
        const std::lock_guard<std::mutex> hold(TheFailures().Lock);
        show = TheFailures().Filter.Admit(text, GetTickCount64());
    } catch (...) {
        show = true; // better a second box than a lost failure
    }
    if (show) ShowErrorBox(text);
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
