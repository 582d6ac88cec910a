#pragma once
// The window messages the plug-in sends the host's main window, by name: the
// plug-in's helpers send them, the simulated host answers them and the demo
// prints them. Every message is answered synchronously.
#include "platform/types.h"

namespace plat::host {

inline constexpr unsigned WmKeyDown = 0x100; // wParam: a virtual-key code the host acts on
inline constexpr unsigned WmCommand = 0x111; // wParam: one of the commands below
inline constexpr unsigned WmUser = 0x400;    // lParam: one of the queries below

// Queries sent as WmUser; the lParam names the question, the wParam carries
// its argument.
inline constexpr LParam QueryPlayState = 104;     // wParam 0; 0 not playing, above 0 playing
inline constexpr LParam QueryPosition = 105;      // wParam one of the two below
inline constexpr LParam QueryJumpTo = 106;        // wParam: the position in milliseconds
inline constexpr LParam QueryPlaylistIndex = 125; // wParam 0
inline constexpr LParam QuerySkinDirectory = 201; // wParam: a 261-byte buffer the host fills
inline constexpr LParam QueryPlaylistFile = 211;  // wParam: playlist index; the text's address
inline constexpr LParam QueryPlaylistTitle = 212; // wParam: playlist index; the text's address

// The wParam of QueryPosition.
inline constexpr WParam PositionMilliseconds = 0;
inline constexpr WParam LengthSeconds = 1;

// Commands sent as WmCommand, lParam 0.
inline constexpr WParam CommandPlay = 40045;
inline constexpr WParam CommandTogglePause = 40046;

} // namespace plat::host
