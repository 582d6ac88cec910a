#pragma once
// Hooks of the Win32 backend for its own tests only; the plug-in never uses
// them. A modal message box would stop an unattended test run, so the tests
// route error boxes into a sink of their own.
#include <functional>
#include <string>

namespace plat::win32 {

using ErrorBoxSink = std::function<void(const std::string& text)>;

// While a sink is set, ShowErrorBox hands its text to the sink instead of
// showing a message box; an empty function restores the real box. Returns the
// sink that was set before, so that a test can put it back.
ErrorBoxSink SetErrorBoxSink(ErrorBoxSink sink);

} // namespace plat::win32
