// Implements: plat::Form on the simulated desktop (bounds, visibility, caption,
// colour, extended style, topmost, foreground, focus, timers), posts from
// other threads (queued on the desktop, which runs them on its own thread),
// messages to simulated windows (to a form's message handlers for the plug-in's
// own forms), window rectangles, screen size and the
// terminate request. Calls that would wait for the desktop's thread (sent
// messages, repaints) are refused from other threads and counted. Mouse and
// keyboard input reach the form through the desktop (desktop.cpp).
#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/sim/desktop.h"
#include "platform/window.h"

namespace plat {

struct Form::Impl {
    sim::Desktop* Desk = nullptr;
    WindowHandle Handle = 0;
    std::string Caption;
    Color WindowColor = 0;
    std::thread::id Thread = std::this_thread::get_id();
    std::atomic<bool> PostPending{false};
    std::shared_ptr<TimerProc> PostedProc;
    sim::Desktop::Window& W() const { return *Desk->Find(Handle); }
    // What Win32's paint does when a composition is due: the whole window
    // into the back buffer and on to the screen.
    void Compose(Form& owner);
};

void Form::Impl::Compose(Form& owner) {
    sim::Desktop::Window& w = W();
    const Rect bounds = w.Bounds;
    w.ComposedSize = Size{bounds.Width(), bounds.Height()};
    w.ComposedStamp = owner.ComposeStamp();
    w.ComposeNeeded = false;
    ++w.Composes;
    w.PixelsShown +=
        static_cast<std::uint64_t>(bounds.Width()) * static_cast<std::uint64_t>(bounds.Height());
    if (!w.KeepsScreen) return;
    if (w.Screen.Width() != bounds.Width() || w.Screen.Height() != bounds.Height())
        w.Screen = Bitmap24(bounds.Width(), bounds.Height());
    owner.PaintWindow(w.Screen);
}

Form::Form() : impl_(std::make_unique<Impl>()) {
    impl_->Desk = &sim::Desktop::Current();
    auto w = std::make_unique<sim::Desktop::Window>();
    w->Owner = this;
    // Made at the origin, on the monitor there; no change is told at birth.
    w->Dpi = MonitorAt({0, 0}).Dpi;
    w->RunPosted = [impl = impl_.get()] {
        // Cleared first, so that a post made while the procedure runs
        // brings another run.
        impl->PostPending.store(false);
        if (auto proc = impl->PostedProc) Guarded(*proc);
    };
    impl_->Handle = impl_->Desk->RegisterWindow(std::move(w));
}

Form::~Form() {
    if (sim::Desktop::Exists() && &sim::Desktop::Current() == impl_->Desk)
        impl_->Desk->UnregisterWindow(impl_->Handle);
}

WindowHandle Form::Handle() const {
    return impl_->Handle;
}
Rect Form::Bounds() const {
    return impl_->W().Bounds;
}

void Form::SetBounds(int left, int top, int width, int height) {
    impl_->W().Bounds = FormBoundsWithinLimits(left, top, width, height);
    impl_->Desk->FollowMonitor(impl_->Handle);
}

int Form::Dpi() const {
    return impl_->W().Dpi;
}

bool Form::Visible() const {
    return impl_->W().Visible;
}
void Form::Show() {
    impl_->W().Visible = true;
    if (impl_->W().ComposeNeeded && impl_->Desk->OnDesktopThread()) impl_->Compose(*this);
}
void Form::Hide() {
    impl_->W().Visible = false;
    if (impl_->Desk->Focus() == impl_->Handle) impl_->Desk->SetFocus(0);
}

const std::string& Form::Caption() const {
    return impl_->Caption;
}
void Form::SetCaption(const std::string& text) {
    impl_->Caption = text;
}

Color Form::WindowColor() const {
    return impl_->WindowColor;
}
void Form::SetWindowColor(Color color) {
    impl_->WindowColor = color;
    impl_->W().ComposeNeeded = true;
}

std::uint32_t Form::ExStyle() const {
    const auto& w = impl_->W();
    return w.ExStyle | (w.Topmost ? WsExTopmost : 0u);
}
void Form::SetExStyle(std::uint32_t style) {
    // As with SetWindowLong, the topmost bit cannot be changed this way.
    impl_->W().ExStyle = style & ~WsExTopmost;
}

void Form::SetTopmost(bool topmost) {
    impl_->W().Topmost = topmost;
    impl_->Desk->RaiseToTop(impl_->Handle);
}
bool Form::Topmost() const {
    return impl_->W().Topmost;
}

void Form::BringToForeground() {
    impl_->Desk->SetForeground(impl_->Handle);
}
bool Form::HasFocus() const {
    return impl_->Desk->Focus() == impl_->Handle;
}
void Form::SetFocus() {
    impl_->Desk->SetFocus(impl_->Handle);
}

void Form::StartTimer(unsigned id, unsigned periodMs, TimerProc proc) {
    if (impl_->Desk->TimersExhausted()) throw std::runtime_error("Cannot start a window timer");
    impl_->Desk->StartTimer(impl_->Handle, id, periodMs, [p = std::move(proc)] { Guarded(p); });
}
void Form::StopTimer(unsigned id) {
    impl_->Desk->StopTimer(impl_->Handle, id);
}
bool Form::TimerRunning(unsigned id) const {
    return TimerPeriod(id) != 0;
}
unsigned Form::TimerPeriod(unsigned id) const {
    return impl_->Desk->TimerPeriod(impl_->Handle, id);
}

int Form::ShowModal() {
    modalResult_ = 0;
    const int result = impl_->Desk->RunModal(*this, impl_->Caption);
    modalResult_ = result;
    return result;
}

bool Form::OnOwnThread() const {
    return std::this_thread::get_id() == impl_->Thread;
}

void Form::SetPostedProc(TimerProc proc) {
    impl_->PostedProc = std::make_shared<TimerProc>(std::move(proc));
}

void Form::Post() {
    if (impl_->PostPending.exchange(true)) return;
    impl_->Desk->PostToWindow(impl_->Handle);
}

// The simulation counts the requests and the steps Win32 takes for them (the
// pixels only for a window that keeps its screen); snapshots paint on demand.
// A repaint from another thread would wait for the form's thread on Windows.
void Form::Invalidate() {
    if (!impl_->Desk->OnDesktopThread()) {
        impl_->Desk->NoteForeignThreadCall();
        return;
    }
    sim::Desktop::Window& w = impl_->W();
    ++w.Paints;
    w.ComposeNeeded = true;
    // Win32 paints a hidden window when it is shown.
    if (w.Visible) impl_->Compose(*this);
}

void Form::PresentDirect() {
    if (!impl_->Desk->OnDesktopThread()) {
        impl_->Desk->NoteForeignThreadCall();
        return;
    }
    sim::Desktop::Window& w = impl_->W();
    const DirectPart direct = Direct();
    const Size size{w.Bounds.Width(), w.Bounds.Height()};
    if (w.ComposeNeeded || !direct.Picture || w.ComposedSize.Width != size.Width ||
        w.ComposedSize.Height != size.Height || w.ComposedStamp != ComposeStamp()) {
        Invalidate();
        return;
    }
    ++w.Paints;
    const Rect area = Intersect(direct.Area, Rect{0, 0, size.Width, size.Height});
    if (IsEmpty(area)) return;
    ++w.DirectPresents;
    w.PixelsShown +=
        static_cast<std::uint64_t>(area.Width()) * static_cast<std::uint64_t>(area.Height());
    if (!w.KeepsScreen || w.Screen.Empty()) return;
    const int sx = direct.Source.X + area.Left - direct.Area.Left;
    const int sy = direct.Source.Y + area.Top - direct.Area.Top;
    for (int y = area.Top; y < area.Bottom; ++y)
        std::memcpy(w.Screen.Row(y) + static_cast<std::ptrdiff_t>(area.Left) * 3,
                    direct.Picture->Row(sy + y - area.Top) + static_cast<std::ptrdiff_t>(sx) * 3,
                    static_cast<std::size_t>(area.Width()) * 3);
}

Form::PresentCounts Form::PresentStats() const {
    const sim::Desktop::Window& w = impl_->W();
    return PresentCounts{w.Composes, w.DirectPresents, w.PixelsShown};
}

LResult SendWindowMessage(WindowHandle window, unsigned message, WParam wParam, LParam lParam) {
    // A message sent from another thread waits for the window's thread.
    if (!sim::Desktop::Current().OnDesktopThread()) {
        sim::Desktop::Current().NoteForeignThreadCall();
        return 0;
    }
    auto* w = sim::Desktop::Current().Find(window);
    if (w && w->Owner) {
        // A form of the plug-in answers its own messages and 0 to the rest.
        Guarded([&] { w->Owner->RunMessageHandler(message, wParam, lParam); });
        return 0;
    }
    if (!w || !w->Proc) return 0;
    LResult result = 0;
    Guarded([&] { result = w->Proc(message, wParam, lParam); });
    return result;
}

Rect WindowRect(WindowHandle window) {
    auto* w = sim::Desktop::Current().Find(window);
    return w ? w->Bounds : Rect{};
}

Size ScreenSize() {
    return sim::Desktop::Current().Screen();
}

Size DesktopSize() {
    // The rectangle that holds every monitor.
    const auto& all = sim::Desktop::Current().Monitors();
    Rect span = all.front().Bounds;
    for (const Monitor& m : all) {
        span.Left = std::min(span.Left, m.Bounds.Left);
        span.Top = std::min(span.Top, m.Bounds.Top);
        span.Right = std::max(span.Right, m.Bounds.Right);
        span.Bottom = std::max(span.Bottom, m.Bounds.Bottom);
    }
    return {span.Width(), span.Height()};
}

std::vector<Monitor> Monitors() {
    return sim::Desktop::Current().Monitors();
}

void ApplicationTerminate() {
    sim::Desktop::Current().AddTerminateRequest();
}

} // namespace plat
