#pragma once
// The messages the plug-in sends to the host window, one typed helper each.
// Every message is sent synchronously; their numbers are in
// platform/host_protocol.h.
#include <array>
#include <string>

#include "platform/types.h"

namespace cantix::hostmsg {

// 0 not playing, greater than 0 playing.
int PlayState(plat::WindowHandle host);
int PositionMs(plat::WindowHandle host);
int SongLengthSeconds(plat::WindowHandle host);
void JumpTo(plat::WindowHandle host, int positionMs);
int PlaylistIndex(plat::WindowHandle host);
// The entry's file name and title, copied at once; a null address reads as empty.
std::string PlaylistFile(plat::WindowHandle host, int index);
std::string PlaylistTitle(plat::WindowHandle host, int index);
// The host writes its skin directory into the buffer; it is kept zero-terminated.
void ReadSkinDirectory(plat::WindowHandle host, std::array<char, 261>& buffer);
void StartPlayback(plat::WindowHandle host);
void TogglePause(plat::WindowHandle host);
void ForwardKey(plat::WindowHandle host, int virtualKey);

} // namespace cantix::hostmsg
