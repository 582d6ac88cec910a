#include "host/host_messages.h"

#include <cstring>

#include "platform/window.h"

namespace cantix::hostmsg {

namespace {
plat::LResult User(plat::WindowHandle host, plat::WParam w, plat::LParam l) {
    return plat::SendWindowMessage(host, WmUser, w, l);
}

// The host hands out the address of its own zero-terminated text; it is
// copied at once and never kept.
std::string CopyHostText(plat::LResult address) {
    const char* p = reinterpret_cast<const char*>(address);
    return p ? std::string(p) : std::string();
}
} // namespace

int PlayState(plat::WindowHandle host) {
    return static_cast<int>(User(host, 0, 104));
}
int PositionMs(plat::WindowHandle host) {
    return static_cast<int>(User(host, 0, 105));
}
int SongLengthSeconds(plat::WindowHandle host) {
    return static_cast<int>(User(host, 1, 105));
}
void JumpTo(plat::WindowHandle host, int positionMs) {
    User(host, static_cast<plat::WParam>(positionMs), 106);
}
int PlaylistIndex(plat::WindowHandle host) {
    return static_cast<int>(User(host, 0, 125));
}

std::string PlaylistFile(plat::WindowHandle host, int index) {
    return CopyHostText(User(host, static_cast<plat::WParam>(index), 211));
}
std::string PlaylistTitle(plat::WindowHandle host, int index) {
    return CopyHostText(User(host, static_cast<plat::WParam>(index), 212));
}

void ReadSkinDirectory(plat::WindowHandle host, std::array<char, 261>& buffer) {
    User(host, reinterpret_cast<plat::WParam>(buffer.data()), 201);
    buffer.back() = '\0';
}

void StartPlayback(plat::WindowHandle host) {
    plat::SendWindowMessage(host, WmCommand, 40045, 0);
}
void TogglePause(plat::WindowHandle host) {
    plat::SendWindowMessage(host, WmCommand, 40046, 0);
}
void ForwardKey(plat::WindowHandle host, int virtualKey) {
    plat::SendWindowMessage(host, WmKeyDown, static_cast<plat::WParam>(virtualKey), 0);
}

} // namespace cantix::hostmsg
