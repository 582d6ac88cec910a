// Implements: the simulated desktop (file namespace, modules, virtual clock and
// window timers, window registry, z-order, foreground and focus, mouse and
// keyboard input, logs).
#include "platform/sim/desktop.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/ascii.h"
#include "platform/errors.h"
#include "platform/layered_window.h"
#include "platform/window.h"

namespace plat::sim {

namespace {
// Each constructor saves the old value in previous_ and its destructor restores it, so nested
// desktops must be destroyed in the reverse order of their making.
Desktop* current = nullptr;

using plat::EqualsIgnoreCase;

// Splits a path at both separators, dropping empty parts.
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Judges one component after the separators and the drive prefix are cut off, so a colon found
// here is always refused. The unsigned char keeps bytes from 0x80 up from counting as control
// characters.
bool ValidComponent(const std::string& part) {
    for (unsigned char c : part)
        if (c < 32 ||
            std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    // Windows drops trailing dots and blanks; a name made only of them is refused.
    return part.find_first_not_of(". ") != std::string::npos || part == "." || part == "..";
}
} // namespace

Desktop::Desktop(std::filesystem::path root, Size screen) : root_(std::move(root)) {
    std::filesystem::create_directories(root_ / "c");
    SetScreen(screen);
    // The desktop becomes current as the last step, so a constructor that throws earlier leaves
    // the previous one current.
    previous_ = current;
    current = this;
}

void Desktop::SetScreen(Size s) {
    const Rect all{0, 0, s.Width, s.Height};
    SetMonitors({Monitor{all, all, 96}});
}

void Desktop::SetMonitors(std::vector<Monitor> monitors) {
    // Checked before anything changes: screen_ is taken from the front monitor, so the list must
    // never be empty.
    if (monitors.empty()) throw std::invalid_argument("a desktop needs a monitor");
    monitors_ = std::move(monitors);
    screen_ = {monitors_.front().Bounds.Width(), monitors_.front().Bounds.Height()};
    // The handles are collected first because FollowMonitor runs form handlers, and one that
    // destroys a window would erase from windows_ during the walk. A handle that has gone by its
    // turn is skipped there.
    std::vector<WindowHandle> forms;
    for (const auto& [handle, w] : windows_)
        if (w->Owner) forms.push_back(handle);
    for (WindowHandle h : forms)
        FollowMonitor(h);
}

void Desktop::FollowMonitor(WindowHandle window) {
    Window* w = Find(window);
    // The FollowingMonitor test ends the recursion when the form's own DpiChanged handler moves
    // the window and leads back here.
    if (!w || !w->Owner || w->FollowingMonitor) return;
    const Rect b = w->Bounds;
    // The centre decides: a window at left 1000 and 200 wide has its centre at 1100, so it belongs
    // to a second monitor that starts at 1024.
    const int dpi = MonitorAt({b.Left + b.Width() / 2, b.Top + b.Height() / 2}).Dpi;
    if (dpi == w->Dpi) return;
    const int old = w->Dpi;
    // Stored before the handler runs, so a later call compares against the new DPI and does not
    // scale a second time.
    w->Dpi = dpi;
    // Scales to the nearest pixel, with a negative size counted as 0: 101 pixels from 96 to 144
    // DPI give (101 * 144 + 48) / 96 = 152. The product is taken in long long so that it cannot
    // overflow an int.
    auto scaled = [&](int v) {
        return static_cast<int>((static_cast<long long>(std::max(v, 0)) * dpi + old / 2) / old);
    };
    const Rect suggested{b.Left, b.Top, b.Left + scaled(b.Width()), b.Top + scaled(b.Height())};
    w->FollowingMonitor = true;
    Guarded([&] { w->Owner->DpiChanged(dpi, suggested); });
    // The handler may have destroyed the window.
    if (Window* still = Find(window)) still->FollowingMonitor = false;
}

Desktop::~Desktop() {
    // Forms still alive unhook themselves through UnregisterWindow; a desktop
    // destroyed first simply stops being current.
    current = previous_;
}

Desktop& Desktop::Current() {
    if (!current) throw std::logic_error("no simulated desktop");
    return *current;
}

bool Desktop::Exists() {
    return current != nullptr;
}

// Builds a drive and a rest, then resolves the rest component by component. An empty result means
// a refused name, and MapPath and SetCurrentDirectory test for it. With the current directory
// C:\Music, "..\a.lrc" becomes the rest "\Music\..\a.lrc" and ends as "C:\a.lrc".
std::string Desktop::FullWindowsPath(const std::string& winPath) const {
    if (winPath.empty()) return {};
    if (winPath.size() >= 2 && (winPath[0] == '\\' || winPath[0] == '/') &&
        (winPath[1] == '\\' || winPath[1] == '/'))
        return {}; // UNC and device names are not emulated
    std::string drive;
    std::string rest;
    if (winPath.size() >= 2 && std::isalpha(static_cast<unsigned char>(winPath[0])) &&
        winPath[1] == ':') {
        drive = std::string(
                    1, static_cast<char>(std::toupper(static_cast<unsigned char>(winPath[0])))) +
                ":";
        rest = winPath.substr(2);
        // A bare "C:" lands here too and yields that drive's current directory. Doubled separators
        // from the joining do no harm, since SplitComponents drops empty parts.
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
            // "C:name" is relative to the drive's current directory; only the
            // current directory's own drive has one here.
            if (EqualsIgnoreCase(drive, currentDir_.substr(0, 2)))
                rest = currentDir_.substr(2) + "\\" + rest;
            else
                rest = "\\" + rest;
        }
    } else if (winPath[0] == '\\' || winPath[0] == '/') {
        drive = currentDir_.substr(0, 2);
        rest = winPath;
    } else {
        drive = currentDir_.substr(0, 2);
        rest = currentDir_.substr(2) + "\\" + winPath;
    }
    std::vector<std::string> out;
    for (auto& part : SplitComponents(rest)) {
        if (!ValidComponent(part)) return {};
        if (part == ".") continue;
        if (part == "..") {
            // A ".." at the root stays at the root: "C:\..\a" gives "C:\a".
            if (!out.empty()) out.pop_back();
            continue;
        }
        // Windows ignores trailing dots and blanks of a name.
        while (!part.empty() && (part.back() == '.' || part.back() == ' '))
            part.pop_back();
        // Never empty after the trimming, because ValidComponent has refused names made only of
        // dots and blanks.
        out.push_back(part);
    }
    std::string full = drive;
    for (auto& part : out)
        full += "\\" + part;
    // Only a drive root ends in a backslash; other results have none. The first two characters are
    // the drive in both cases, which the substr calls on currentDir_ rely on.
    if (out.empty()) full += "\\";
    return full;
}

std::filesystem::path Desktop::MapPath(const std::string& winPath) const {
    const std::string full = FullWindowsPath(winPath);
    if (full.empty()) return {};
    // Each drive is a directory named by its lower-case letter, so D:\x lies at d/x under the
    // root.
    std::filesystem::path real =
        root_ /
        std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(full[0]))));
    for (auto& part : SplitComponents(full.substr(2))) {
        // The spelling as given is tried first, so it wins on a real file system that holds two
        // names differing only in case. When nothing matches, it is kept as it is, which lets a
        // caller map a file that does not exist yet.
        std::filesystem::path exact = real / part;
        std::error_code ec;
        if (!std::filesystem::exists(exact, ec) && std::filesystem::is_directory(real, ec)) {
            // Names match without regard to case, as on Windows.
            for (const auto& entry : std::filesystem::directory_iterator(real, ec)) {
                if (EqualsIgnoreCase(entry.path().filename().string(), part)) {
                    exact = entry.path();
                    break;
                }
            }
        }
        real = exact;
    }
    return real;
}

void Desktop::SetCurrentDirectory(const std::string& winPath) {
    // Resolved while currentDir_ still holds the old directory. What is stored must be a full
    // path, since FullWindowsPath cuts the drive and the rest out of it by position.
    const std::string full = FullWindowsPath(winPath);
    if (full.empty()) throw std::invalid_argument("bad directory name: " + winPath);
    currentDir_ = full;
    std::filesystem::create_directories(MapPath(full));
}

void Desktop::MakeUnreadable(const std::string& winPath) {
    // Expanded now, so a later change of the current directory does not change which file is
    // meant.
    unreadable_.push_back(FullWindowsPath(winPath));
}

bool Desktop::IsUnreadable(const std::string& winPath) const {
    return Listed(unreadable_, winPath);
}

void Desktop::MakeLocked(const std::string& winPath) {
    locked_.push_back(FullWindowsPath(winPath));
}

bool Desktop::IsLocked(const std::string& winPath) const {
    return Listed(locked_, winPath);
}

void Desktop::NoteFileRead(const std::string& winPath) {
    const std::string full = FullWindowsPath(winPath);
    for (auto& [name, reads] : fileReads_)
        if (EqualsIgnoreCase(name, full)) {
            ++reads;
            return;
        }
    // The first read adds the entry; later reads in another case or relative form find it through
    // the full name.
    fileReads_.emplace_back(full, 1);
}

int Desktop::FileReads(const std::string& winPath) const {
    const std::string full = FullWindowsPath(winPath);
    for (const auto& [name, reads] : fileReads_)
        if (EqualsIgnoreCase(name, full)) return reads;
    return 0;
}

bool Desktop::Listed(const std::vector<std::string>& paths, const std::string& winPath) const {
    // The listed paths are already full, so only the asked one is expanded, against the directory
    // current at the time of asking.
    const std::string full = FullWindowsPath(winPath);
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& p) { return EqualsIgnoreCase(p, full); });
}

ModuleHandle Desktop::LoadModule(const std::string& winPath) {
    // Every call gives a new handle 0x10000 above the last, even for a path that is already
    // loaded.
    const ModuleHandle h = nextModule_;
    nextModule_ += 0x10000;
    modules_[h] = FullWindowsPath(winPath);
    return h;
}

std::string Desktop::ModuleFileName(ModuleHandle module) const {
    auto it = modules_.find(module);
    return it == modules_.end() ? std::string() : it->second;
}

void Desktop::StartTimer(WindowHandle window, unsigned id, unsigned periodMs,
                         std::function<void()> proc) {
    // Keeps at most one timer for each window and id. A restarted timer gets a new order number,
    // so it fires behind others due at the same moment.
    StopTimer(window, id);
    // Windows raises periods below 10 ms to 10 ms.
    const unsigned period = std::max(periodMs, 10u);
    // The procedure is held by a shared pointer so that Advance can keep it alive while it runs,
    // even if it removes its own entry from timers_.
    timers_.push_back(Timer{window, id, period, now_ + period, timerOrder_++,
                            std::make_shared<std::function<void()>>(std::move(proc))});
}

void Desktop::StopTimer(WindowHandle window, unsigned id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
}

unsigned Desktop::TimerPeriod(WindowHandle window, unsigned id) const {
    for (const auto& t : timers_)
        if (t.window == window && t.id == id) return t.period;
    // Zero is unambiguous as "no such timer", since StartTimer stores no period below 10.
    return 0;
}

void Desktop::PostToWindow(WindowHandle window) {
    // Only the queue is locked here; whether the window still exists is checked by DispatchPosted
    // on the desktop's thread.
    const std::lock_guard<std::mutex> hold(postedLock_);
    posted_.push_back(window);
}

void Desktop::DispatchPosted() {
    std::vector<WindowHandle> due;
    {
        // The queue is taken whole under the lock and run after its release. A procedure that
        // posts again would otherwise lock the same mutex twice; its post now waits for the next
        // call.
        const std::lock_guard<std::mutex> hold(postedLock_);
        due.swap(posted_);
    }
    // Each handle is looked up at its turn, because an earlier procedure may have destroyed the
    // window. A window posted twice runs twice.
    for (WindowHandle h : due)
        if (Window* w = Find(h); w && w->RunPosted) {
            const auto run = w->RunPosted; // the procedure may destroy its window
            run();
        }
}

void Desktop::Advance(std::uint64_t ms) {
    DispatchPosted();
    const std::uint64_t end = now_ + ms;
    // The earliest timer is searched anew each round, since a procedure may add or remove timers.
    // A 100 ms timer started at 0 and Advance(250) fire at 100 and 200, then leave the clock at
    // 250 and the timer due at 300. The 10 ms minimum period keeps the loop finite.
    for (;;) {
        auto next =
            std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == timers_.end() || next->due > end) break;
        now_ = next->due;
        // As on Windows, a tick that overran does not queue extra ticks.
        next->due = now_ + next->period;
        auto proc = next->proc; // the procedure may stop or restart its own timer
        (*proc)();
    }
    // A timer procedure that ran a modal loop may have moved the clock on
    // past this end; time does not go back.
    now_ = std::max(now_, end);
}

WindowHandle Desktop::RegisterWindow(std::unique_ptr<Window> window) {
    // Handles are not reused, so a stale one finds nothing, and they start above 0, which stands
    // for no window. The new window goes in front but takes neither foreground nor focus.
    const WindowHandle h = nextHandle_;
    nextHandle_ += 4;
    windows_[h] = std::move(window);
    zOrder_.insert(zOrder_.begin(), h);
    return h;
}

void Desktop::UnregisterWindow(WindowHandle window) {
    // Destroys the record, so pointers got from Find end here. The handle must leave zOrder_ as
    // well, because ZOrder uses Find's result for each entry without a null test. Posts still
    // queued are skipped by DispatchPosted.
    windows_.erase(window);
    std::erase(zOrder_, window);
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });
    if (foreground_ == window) foreground_ = 0;
    if (capture_ == window) capture_ = 0;
    if (hover_ == window) hover_ = 0;
    if (focus_ == window) focus_ = 0;
}

// The pointer lasts only until the window is unregistered, so code that has called a handler must
// look the handle up again.
Desktop::Window* Desktop::Find(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : it->second.get();
}

bool Desktop::IsWindow(WindowHandle window) const {
    return Find(window) != nullptr;
}

// With neither Owner nor Floating set, the window still covers what lies behind it: WindowAt may
// return it, and Deliver then drops the input.
WindowHandle Desktop::CreateForeignWindow(Rect bounds, WindowProc proc) {
    auto w = std::make_unique<Window>();
    w->Bounds = bounds;
    w->Visible = true;
    w->Proc = std::move(proc);
    return RegisterWindow(std::move(w));
}

void Desktop::DestroyForeignWindow(WindowHandle window) {
    UnregisterWindow(window);
}

void Desktop::MoveWindow(WindowHandle window, Rect bounds) {
    // Sets the rectangle alone; the monitor's DPI is not looked at here.
    if (auto* w = Find(window)) w->Bounds = bounds;
}

void Desktop::RaiseToTop(WindowHandle window) {
    if (!Find(window)) return;
    // Goes to the front of its own group only: ZOrder still lists topmost windows before the
    // others.
    std::erase(zOrder_, window);
    zOrder_.insert(zOrder_.begin(), window);
}

void Desktop::SetForeground(WindowHandle window) {
    if (!Find(window)) return;
    foreground_ = window;
    focus_ = window;
    RaiseToTop(window);
}

void Desktop::PushModalResult(int result) {
    // Results and actions become functions in one queue, so their order relative to each other is
    // kept.
    modalAnswers_.push_back([result](Form&) { return result; });
}

void Desktop::PushModalAction(std::function<void(Form&)> action) {
    modalAnswers_.push_back([action = std::move(action)](Form& form) {
        form.Show();
        action(form);
        // A modal result of 0 means that the action chose none.
        const int result = form.ModalResult() != 0 ? form.ModalResult() : 2;
        form.Hide();
        return result;
    });
}

void Desktop::RunBoxAction() {
    if (boxActions_.empty()) return;
    // Taken off the queue before it runs, so an action that brings up another box gets the next
    // entry and not itself again.
    auto action = std::move(boxActions_.front());
    boxActions_.erase(boxActions_.begin());
    action();
}

int Desktop::RunModal(Form& form, const std::string& caption) {
    modalLog_.push_back(caption);
    if (modalAnswers_.empty()) return 2;
    // Removed before the call, so a modal window opened from within this answer takes the
    // following one.
    auto answer = std::move(modalAnswers_.front());
    modalAnswers_.erase(modalAnswers_.begin());
    return answer(form);
}

void Desktop::SetFocus(WindowHandle window) {
    // An unknown handle leaves the focus where it was.
    focus_ = (window == 0 || Find(window)) ? window : focus_;
}

std::vector<WindowHandle> Desktop::ZOrder() const {
    std::vector<WindowHandle> order;
    // Two passes keep the front-to-back order within each group: A, topmost B, C in zOrder_ come
    // out as B, A, C.
    for (bool topmost : {true, false})
        for (WindowHandle h : zOrder_)
            if (Find(h)->Topmost == topmost) order.push_back(h);
    return order;
}

WindowHandle Desktop::WindowAt(Point p) const {
    for (WindowHandle h : ZOrder()) {
        const Window* w = Find(h);
        if (!w->Visible || !Contains(w->Bounds, p)) continue;
        if (w->Floating) {
            // A layered window is hit only where it is not transparent, and
            // never while it lets clicks through.
            if (w->ExStyle & WsExTransparent) continue;
            const Picture32& shown = w->Floating->Shown();
            // Screen point to picture pixel: with the window's left at 100, a point at 130 tests
            // column 30. The picture may be smaller than Bounds, and a point beyond it misses.
            const int x = p.X - w->Bounds.Left, y = p.Y - w->Bounds.Top;
            if (x >= shown.Width() || y >= shown.Height() || AlphaOf(shown.At(x, y)) == 0) continue;
        }
        return h;
    }
    return 0;
}

Bitmap24 Desktop::Composite(const Bitmap24& background) const {
    Bitmap24 screen = background;
    const std::vector<WindowHandle> order = ZOrder();
    // Walked from back to front, so nearer windows are painted over farther ones. Foreign windows
    // and forms without KeepsScreen leave no pixels.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Window* w = Find(*it);
        if (!w->Visible) continue;
        if (w->Owner && w->KeepsScreen) {
            for (int y = 0; y < w->Screen.Height(); ++y)
                for (int x = 0; x < w->Screen.Width(); ++x)
                    if (screen.Contains(w->Bounds.Left + x, w->Bounds.Top + y))
                        screen.SetPixel(w->Bounds.Left + x, w->Bounds.Top + y,
                                        w->Screen.Pixel(x, y));
        } else if (w->Floating) {
            const Picture32& shown = w->Floating->Shown();
            for (int y = 0; y < shown.Height(); ++y) {
                const int sy = w->Bounds.Top + y;
                if (sy < 0 || sy >= screen.Height()) continue;
                std::uint8_t* row = screen.Row(sy);
                for (int x = 0; x < shown.Width(); ++x) {
                    const int sx = w->Bounds.Left + x;
                    if (sx < 0 || sx >= screen.Width()) continue;
                    const std::uint32_t p = shown.At(x, y);
                    // The colours are already multiplied by alpha, so only the background is
                    // scaled. Alpha 128 with blue 100 over blue 200 keeps 127 parts: 100 + (200 *
                    // 127 + 127) / 255 = 200. The sum stays within 255 as long as no colour
                    // exceeds its alpha.
                    const int keep = 255 - AlphaOf(p);
                    std::uint8_t* px = row + 3 * sx; // blue, green, red
                    px[0] = static_cast<std::uint8_t>(PremulBlueOf(p) + (px[0] * keep + 127) / 255);
                    px[1] =
                        static_cast<std::uint8_t>(PremulGreenOf(p) + (px[1] * keep + 127) / 255);
                    px[2] = static_cast<std::uint8_t>(PremulRedOf(p) + (px[2] * keep + 127) / 255);
                }
            }
        }
    }
    return screen;
}

void Desktop::FollowHover(WindowHandle target) {
    if (target == hover_) return;
    const WindowHandle left = hover_;
    // Updated before the window is told, so a handler that leads back here sees the new state and
    // is not told twice.
    hover_ = target;
    if (Window* w = Find(left); w && w->Floating) {
        plat::LayeredWindow* floating = w->Floating;
        Guarded([&] { floating->MouseLeft(); });
    }
}

void Desktop::Deliver(WindowHandle window, MouseAction action, MouseButton button,
                      ShiftState shift) {
    Window* w = Find(window);
    // A floating window gets the pointer in screen coordinates, a form in client coordinates.
    // Target 0 finds no window, so input over the bare desktop ends here.
    if (w && w->Floating) {
        plat::LayeredWindow* floating = w->Floating;
        Guarded([&] { floating->MouseInput(action, button, shift, cursor_); });
        return;
    }
    if (!w || !w->Owner) return;
    // Client coordinates against the window's position now: a window moved
    // by an earlier event of the same drag is measured where it stands.
    const Point client{cursor_.X - w->Bounds.Left, cursor_.Y - w->Bounds.Top};
    plat::Form* form = w->Owner;
    Guarded([&] { form->MouseInput(action, button, shift, client); });
}

void Desktop::MouseDown(Point screen, MouseButton button, ShiftState keys) {
    cursor_ = screen;
    FollowHover(WindowAt(screen));
    // Asked again after FollowHover, whose handler may have moved or closed windows. A second
    // button pressed during a capture goes to the capturing window.
    const WindowHandle target = capture_ ? capture_ : WindowAt(screen);
    ShiftState shift = (keys & (ShiftKey | CtrlKey | AltKey)) | buttons_ | HeldBit(button);
    // Both limits are inclusive, and the distance counts on each axis apart: presses at 1000 and
    // 1500 ms pair up, at 1000 and 1501 they do not.
    const bool isDouble = target != 0 && lastPress_.Window == target &&
                          lastPress_.Button == button && now_ - lastPress_.Time <= 500 &&
                          std::abs(screen.X - lastPress_.At.X) <= DoubleClickReach &&
                          std::abs(screen.Y - lastPress_.At.Y) <= DoubleClickReach;
    if (isDouble) {
        shift |= DoubleClick;
        lastPress_ = LastPress{}; // a third press starts afresh
    } else {
        lastPress_ = LastPress{target, button, now_, screen};
    }
    // Recorded even when no window was hit, so later moves and releases report the true state.
    buttons_ |= HeldBit(button);
    if (!target) return;
    // Only the first press of a series sets the capture. The form is made foreground before it
    // gets the press, so its handler already finds itself in focus; a floating window takes the
    // capture without activation.
    if (!capture_) {
        capture_ = target;
        const Window* w = Find(target);
        if (w && w->Owner) SetForeground(target);
    }
    Deliver(target, MouseAction::Down, button, shift);
}

void Desktop::MouseMove(Point screen, ShiftState keys) {
    cursor_ = screen;
    FollowHover(WindowAt(screen));
    const WindowHandle target = capture_ ? capture_ : WindowAt(screen);
    // A move passes Left whatever is held; the buttons really down are in the shift state.
    Deliver(target, MouseAction::Move, MouseButton::Left,
            (keys & (ShiftKey | CtrlKey | AltKey)) | buttons_);
}

void Desktop::MouseUp(Point screen, MouseButton button, ShiftState keys) {
    cursor_ = screen;
    // Read before the capture is cleared below, so the last release still reaches the window that
    // was pressed.
    const WindowHandle target = capture_ ? capture_ : WindowAt(screen);
    buttons_ &= ~HeldBit(button);
    // The menu swallows every release up to the one that leaves no button down; after that,
    // releases go to windows again.
    if (menuHasMouse_) {
        menuHasMouse_ = (buttons_ & ButtonsHeld) != 0;
        return;
    }
    // With two buttons down, the first release keeps the capture and the second ends it.
    if ((buttons_ & ButtonsHeld) == 0) capture_ = 0;
    Deliver(target, MouseAction::Up, button, (keys & (ShiftKey | CtrlKey | AltKey)) | buttons_);
}

void Desktop::TakeMouseForMenu() {
    // Stays false when no button is down, so the release of the next press is not lost to the
    // menu.
    menuHasMouse_ = (buttons_ & ButtonsHeld) != 0;
    Window* w = Find(capture_);
    // Cleared before the window hears of it, so its handler sees the capture already gone.
    capture_ = 0;
    if (w && w->Owner) {
        plat::Form* form = w->Owner;
        Guarded([&] { form->MouseCaptureLost(); });
    } else if (w && w->Floating) {
        plat::LayeredWindow* floating = w->Floating;
        Guarded([&] { floating->CaptureLost(); });
    }
}

void Desktop::Click(Point screen, MouseButton button, ShiftState keys) {
    MouseDown(screen, button, keys);
    MouseUp(screen, button, keys);
}

void Desktop::Drag(Point from, Point to, int steps, MouseButton button) {
    MouseDown(from, button);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(steps, 1);
    // Multiplying before dividing puts the last move exactly on the end point: 0 to 10 in 4 steps
    // visits 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        MouseMove(
            Point{from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
    MouseUp(to, button);
}

void Desktop::MouseWheel(Point screen, int delta, ShiftState keys) {
    cursor_ = screen;
    Window* w = Find(focus_);
    if (!w || !w->Owner) return;
    // The pointer need not be over the focus window, so these coordinates may be negative or lie
    // outside it.
    const Point client{screen.X - w->Bounds.Left, screen.Y - w->Bounds.Top};
    plat::Form* form = w->Owner;
    const ShiftState shift = (keys & (ShiftKey | CtrlKey | AltKey)) | buttons_;
    Guarded([&] { form->WheelInput(delta, shift, client); });
}

void Desktop::KeyDown(int key, ShiftState keys) {
    Window* w = Find(focus_);
    if (!w || !w->Owner) return;
    plat::Form* form = w->Owner;
    // Unlike the wheel, a key is sent without the held mouse buttons.
    Guarded([&] { form->KeyInput(key, keys & (ShiftKey | CtrlKey | AltKey)); });
}

} // namespace plat::sim
