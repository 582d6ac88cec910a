/*
 * Answers window messages for a simulated player out of its public fields and a small playback
 * clock. The window's callback passes each message to Answer, then counts it and, below LogLimit,
 * logs it with its result. No timer runs: Play, Pause, Stop and Seek update state_, basePos_ and
 * startedAt_ between them, and PositionMs works out the position from these when asked. Messages
 * and direct calls share this state, so each sees what the other changed.
 */
#include "platform/sim/sim_host.h"

#include <algorithm>
#include <cstring>

#include "platform/host_protocol.h"

namespace plat::sim {

using namespace plat::host;

SimHost::SimHost(Desktop& desktop, Rect bounds) : desktop_(desktop) {
    window_ = desktop_.CreateForeignWindow(bounds, [this](unsigned m, WParam w, LParam l) {
        const LResult r = Answer(m, w, l);
        ++MessageCount;
        if (Log.size() >= LogLimit) return r;
        // Later answers reuse the text buffers, so the text is kept as it was.
        const bool text =
            m == WmUser && (l == QueryPlaylistFile || l == QueryPlaylistTitle) && r != 0;
        Log.push_back(
            {m, w, l, r, text ? std::string(reinterpret_cast<const char*>(r)) : std::string()});
        return r;
    });
}

SimHost::~SimHost() {
    // The window is destroyed only while its own desktop is still the current one; otherwise
    // desktop_ is not touched, as the reference may no longer be valid.
    if (Desktop::Exists() && &Desktop::Current() == &desktop_)
        desktop_.DestroyForeignWindow(window_);
}

const SimHost::Entry* SimHost::Current() const {
    if (Index < 0 || Index >= static_cast<int>(Playlist.size())) return nullptr;
    return &Playlist[static_cast<size_t>(Index)];
}

int SimHost::PositionMs() const {
    std::int64_t pos = basePos_;
    // With basePos_ 2000, startedAt_ 5000 and a clock at 6500, the position is 3500; in other
    // states basePos_ alone counts.
    if (state_ == 1) pos += static_cast<std::int64_t>(desktop_.Now() - startedAt_);
    // A length of 0 is unknown (a stream): the position is not bounded.
    if (const Entry* e = Current(); e && e->LengthSeconds > 0 && StopAtSongEnd)
        pos = std::min<std::int64_t>(pos, e->LengthSeconds * 1000LL);
    return static_cast<int>(pos);
}

void SimHost::Play() {
    if (state_ == 1) return;
    // From paused, basePos_ is kept, so playback resumes there.
    if (state_ == 0) basePos_ = 0;
    startedAt_ = desktop_.Now();
    state_ = 1;
}

void SimHost::Pause() {
    if (state_ == 1) {
        // Must come before the state changes, since PositionMs adds the elapsed time only in state
        // 1.
        basePos_ = PositionMs();
        state_ = 3;
    } else if (state_ == 3) {
        startedAt_ = desktop_.Now();
        state_ = 1;
    }
}

void SimHost::Stop() {
    state_ = 0;
    basePos_ = 0;
}

void SimHost::Seek(int ms) {
    basePos_ = std::max(ms, 0);
    // Restarting the clock keeps time played before the seek from being added to the new position.
    startedAt_ = desktop_.Now();
}

void SimHost::Select(int index) {
    Index = index;
    Seek(0);
}

void SimHost::Move(Rect bounds) {
    desktop_.MoveWindow(window_, bounds);
}

LResult SimHost::Answer(unsigned msg, WParam w, LParam l) {
    if (msg == WmCommand) {
        Commands.push_back(static_cast<unsigned>(w));
        if (w == CommandPlay) {
            // Play returns at once when already playing, so stopping first makes the command
            // restart the song from 0.
            Stop();
            Play();
        } else if (w == CommandTogglePause) {
            Pause();
        }
        return 0;
    }
    if (msg == WmKeyDown) {
        Keys.push_back(static_cast<int>(w));
        return 0;
    }
    if (msg != WmUser) return 0;
    const Entry* e = Current();
    switch (l) {
    case QueryPlayState:
        return state_;
    case QueryPosition:
        return w == LengthSeconds ? (e ? e->LengthSeconds : 0) : PositionMs();
    case QueryJumpTo:
        // Records the position as requested; Seek then raises a negative one to 0.
        Seeks.push_back(static_cast<int>(w));
        Seek(static_cast<int>(w));
        return 0;
    case QueryPlaylistIndex:
        return Index;
    case QueryPlaylistFile:
    case QueryPlaylistTitle: {
        const int i = static_cast<int>(w);
        if (i < 0 || i >= static_cast<int>(Playlist.size())) return 0;
        if (l == QueryPlaylistFile) {
            if (NullFileName) return 0;
            // The member keeps the returned address valid after this call, until the next
            // file-name answer overwrites it.
            fileBuf_ = Playlist[static_cast<size_t>(i)].FileName;
            return reinterpret_cast<LResult>(fileBuf_.c_str());
        }
        if (NullTitle) return 0;
        titleBuf_ = Playlist[static_cast<size_t>(i)].Title;
        return reinterpret_cast<LResult>(titleBuf_.c_str());
    }
    case QuerySkinDirectory: {
        char* buf = reinterpret_cast<char*>(w);
        if (buf) {
            const size_t n = std::min<size_t>(SkinDirectory.size(), 260);
            std::memcpy(buf, SkinDirectory.data(), n);
            buf[n] = '\0';
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace plat::sim
