/*
 * Turns typed calls into window messages to the host and casts the replies back. Queries go
 * through User, which puts the query number in lParam and its argument in wParam; playback
 * commands and keys are sent directly with their own message numbers. Nothing is cached, so each
 * call waits for the host's window procedure to answer.
 */
#include "host/host_messages.h"

#include <cstring>

#include "platform/host_protocol.h"
#include "platform/window.h"

namespace cantix::hostmsg {

namespace {
using namespace plat::host;

plat::LResult User(plat::WindowHandle host, plat::WParam w, plat::LParam l) {
    return plat::SendWindowMessage(host, WmUser, w, l);
}

// The host hands out the address of its own zero-terminated text; it is
// copied at once and never kept.
std::string CopyHostText(plat::LResult address) {
    const char* p = reinterpret_cast<const char*>(address);
    // Constructing a std::string from a null pointer is undefined, hence the test.
    return p ? std::string(p) : std::string();
}
} // namespace

int PlayState(plat::WindowHandle host) {
    return static_cast<int>(User(host, 0, QueryPlayState));
}
int PositionMs(plat::WindowHandle host) {
    // Shares its query number with SongLengthSeconds; wParam alone selects the position in
    // milliseconds or the length in seconds.
    return static_cast<int>(User(host, PositionMilliseconds, QueryPosition));
}
int SongLengthSeconds(plat::WindowHandle host) {
    return static_cast<int>(User(host, LengthSeconds, QueryPosition));
}
void JumpTo(plat::WindowHandle host, int positionMs) {
    User(host, static_cast<plat::WParam>(positionMs), QueryJumpTo);
}
int PlaylistIndex(plat::WindowHandle host) {
    return static_cast<int>(User(host, 0, QueryPlaylistIndex));
}

std::string PlaylistFile(plat::WindowHandle host, int index) {
    return CopyHostText(User(host, static_cast<plat::WParam>(index), QueryPlaylistFile));
}
std::string PlaylistTitle(plat::WindowHandle host, int index) {
    return CopyHostText(User(host, static_cast<plat::WParam>(index), QueryPlaylistTitle));
}

void ReadSkinDirectory(plat::WindowHandle host, std::array<char, 261>& buffer) {
    // The buffer's address travels as wParam. Since the send is synchronous, the buffer need only
    // live until this call returns.
    User(host, reinterpret_cast<plat::WParam>(buffer.data()), QuerySkinDirectory);
    // Index 260 becomes zero after the host has written, so text of up to 260 characters is kept
    // whole.
    buffer.back() = '\0';
}

void StartPlayback(plat::WindowHandle host) {
    // Here the command number goes in wParam and lParam is 0, the reverse of the parameterless
    // queries above.
    plat::SendWindowMessage(host, WmCommand, CommandPlay, 0);
}
void TogglePause(plat::WindowHandle host) {
    plat::SendWindowMessage(host, WmCommand, CommandTogglePause, 0);
}
void ForwardKey(plat::WindowHandle host, int virtualKey) {
    plat::SendWindowMessage(host, WmKeyDown, static_cast<plat::WParam>(virtualKey), 0);
}

} // namespace cantix::hostmsg
