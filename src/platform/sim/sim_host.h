#pragma once
// A simulated host media player: a top-level window on the simulated desktop
// that answers the host messages from a playlist, a play state, a playback
// clock that runs with the desktop's virtual clock, and a skin directory. It
// records seeks, commands and keys, and logs the messages it answers (the
// first ones of a long run, and the count of all).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/desktop.h"
#include "platform/types.h"

namespace plat::sim {

class SimHost {
public:
    struct Entry {
        std::string FileName;
        std::string Title;
        int LengthSeconds = 0;
    };
    struct Message {
        unsigned Msg;
        WParam W;
        LParam L;
        LResult Result;
        std::string Text; // for file name and title: the text the address pointed to then
    };

    explicit SimHost(Desktop& desktop, Rect bounds = {100, 100, 375, 216});
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    WindowHandle Window() const { return window_; }

    std::vector<Entry> Playlist;
    int Index = 0;
    std::string SkinDirectory; // written into the plug-in's buffer on request
    bool NullFileName = false; // answer the file-name query with a null address
    bool NullTitle = false;
    // A host that reports positions past the song's length (some do for
    // streams and mis-tagged files) when set to false.
    bool StopAtSongEnd = true;

    // Playback: the position runs with the desktop clock while playing and
    // stops at the song's end.
    void Play();
    void Pause();
    void Stop();
    bool Playing() const { return state_ == 1; }
    int PlayState() const { return state_; } // 0 stopped, 1 playing, 3 paused
    int PositionMs() const;
    void Seek(int ms);
    // Moves to another playlist entry, keeping the play state; position 0.
    void Select(int index);
    void Move(Rect bounds);

    std::vector<int> Seeks;
    std::vector<unsigned> Commands;
    std::vector<int> Keys;
    // The first LogLimit messages answered, in order. Later ones are only
    // counted, so that a long run (a million render calls, each asking for
    // the position) keeps its memory flat.
    std::vector<Message> Log;
    std::size_t LogLimit = 10'000;
    std::uint64_t MessageCount = 0; // every message answered, logged or not

private:
    LResult Answer(unsigned msg, WParam w, LParam l);
    const Entry* Current() const;

    Desktop& desktop_;
    WindowHandle window_ = 0;
    int state_ = 0;
    std::int64_t basePos_ = 0; // position at startedAt_
    std::uint64_t startedAt_ = 0;
    std::string fileBuf_, titleBuf_; // the texts whose addresses were handed out
};

} // namespace plat::sim
