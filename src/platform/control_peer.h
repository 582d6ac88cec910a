#pragma once
// What a backend provides for placed dialog controls. The portable controls
// call these; the simulation's are empty, the Win32 backend's make and keep
// child windows.
#include "platform/controls.h"

namespace plat::backend {

// Makes the backend's side of a control that was just placed (nullptr where
// the backend needs none); the control then brings it up to date.
ControlPeer* CreateControlPeer(Control& control);
// Brings the backend's side up to date after a change from code.
void UpdateControlPeer(ControlPeer& peer, Control& control, ControlChange what);
WindowHandle ControlPeerHandle(const ControlPeer& peer);
// After the tab order of a form changed.
void ReorderControlPeers(Form& form);

} // namespace plat::backend
