#pragma once
// The automatic lookup: while FindOnline is on, a song without a lyric file
// asks the lyric server once (GET /api/get with the artist and title guessed
// from the playlist title and the song's length). A synced answer is written
// as the song's lyric file and shown if the song still plays; any other
// answer is remembered for the session, so the song is not asked about
// again. It never shows a box: failures are silent, and the next song tries
// again. At most one request runs at a time, always on a worker thread.
#include <memory>
#include <set>
#include <string>

#include "online/lookup_job.h"
#include "online/online_link.h"
#include "platform/window.h"
#include "settings/settings.h"

namespace cantix {

class TOnlineLookup {
public:
    // settings: the live store, read at each song; link: the viewer, host
    // and plug-in. Both outlive the lookup. Made on the viewer's thread,
    // where its answers are then taken.
    TOnlineLookup(const TSettings& settings, TOnlineLink& link);
    ~TOnlineLookup();

    // The song view found no lyric for this song (file and playlist title).
    void SongHasNoLyric(const std::string& songFile, const std::string& title);
    // A song change or Quit: a request in flight is cancelled and its answer
    // dropped.
    void Drop() noexcept;

    // Requests started this session (for the demo and the tests).
    int RequestsStarted() const { return requests_; }
    bool InFlight() const { return job_ != nullptr; }
    // The number of timed lines of the last lyric written, 0 before one.
    int LastWrittenLines() const { return lastWrittenLines_; }

private:
    void TakeAnswer();

    const TSettings& settings_;
    TOnlineLink& link_;
    // A window of its own that answers are posted to, made with the first
    // request; never shown.
    std::unique_ptr<plat::Form> relay_;
    std::shared_ptr<TLookupJob> job_;
    std::string jobSong_, jobTitle_;
    // Songs (by file) the server gave its final word on this session.
    std::set<std::string> answered_;
    int requests_ = 0;
    int lastWrittenLines_ = 0;
};

} // namespace cantix
