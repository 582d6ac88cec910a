#pragma once
// What the Win32 form and its modal loop need of the dialog controls.
#include <windows.h>

#include "platform/window.h"

namespace plat::win32 {

// Handles a message that a control sends its form (commands, notifications,
// scrolling, list keys, colours); false when it is not one of them.
bool HandleControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// Writes everything the controls of a form hold into their windows, and
// their tab order into the stacking; done when the form is shown.
void SyncControls(Form& form);
// Gives the focus to the first control that Tab visits.
void FocusFirstControl(Form& form);

} // namespace plat::win32
