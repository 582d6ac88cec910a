#pragma once
// What the online lookup and the "Find Lyric Online" dialog need from the
// viewer, the host, the editor and the plug-in, which sit beside and above
// this library; the plug-in implements it and it outlives them.
#include <string>
#include <vector>

#include "platform/types.h"

namespace cantix {

class TOnlineLink {
public:
    virtual ~TOnlineLink() = default;

    // The viewer window, owner of the dialog and its message boxes.
    virtual plat::WindowHandle ViewerWindow() const = 0;
    // Around the dialog: the viewer not topmost, then topmost again when
    // StayOnTop is on.
    virtual void DropTopmost() = 0;
    virtual void RestoreTopmost() = 0;

    // The title of the playlist entry the host stands on now.
    virtual std::string CurrentTitle() = 0;
    // The file of the song the viewer follows (changes at a song change).
    virtual std::string CurrentSongFile() = 0;
    // The playing song's length in seconds (0 when the host does not know).
    virtual int SongLengthSeconds() = 0;

    // The one decision between lyric and visualisation for the playing song.
    virtual void UpdateSongView() = 0;
    // The lyric editor for a new lyric with these header fields and lines in
    // its memo, exactly as File -> New with that text typed. The fields are
    // ANSI; the lines ANSI too, or UTF-8 when utf8 (a text beyond the code
    // page, kept and saved as UTF-8).
    virtual void EditNewLyric(const std::string& artist, const std::string& title,
                              const std::vector<std::string>& lines, bool utf8) = 0;
};

} // namespace cantix
