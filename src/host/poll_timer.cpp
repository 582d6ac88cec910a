// The 100 ms poll timer and the one decision between lyric and visualisation.
#include "host/host_messages.h"
#include "host/plugin.h"
#include "lyric/lyric.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace cantix {

namespace {
// Marks a step as under way for as long as it runs, however it ends.
class UnderWay {
public:
    explicit UnderWay(bool& flag) : flag_(flag) { flag_ = true; }
    ~UnderWay() { flag_ = false; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;

private:
    bool& flag_;
};
} // namespace

void Plugin::PollTimerTick() {
    // A tick that fires inside a box one of the steps shows is dropped; the
    // step looks at the host again once its box is gone.
    if (ticking_) return;
    const UnderWay tick(ticking_);
    // 1. What the host plays and where its skin lives.
    const PlaylistEntry entry = QueryHost();
    // 2. A skin pack's bitmap is taken over when it newly comes into use,
    // and with it the pack's settings.
    if (Form1->TakeOverSkin(State.SkinDirectory.data()) && Settings.UseSkinSet())
        ConfigForm->LoadSkinPack(ConfigLink.SkinPackFile());
    // 3. The title bar shows whether the viewer has the keyboard focus.
    Form1->ShowFocusLook(Form1->HasFocus());
    // 4. A new file name is a song change; a new title alone is not.
    FollowSongChange(entry);
    // 5. A docked, windowed viewer follows the host window's top-left corner.
    Form1->FollowHost(plat::WindowRect(State.WinampWindow));
    // 6. The sun's waves fade in and out with playback, in visualisation only.
    FadeWaves();
}

Plugin::PlaylistEntry Plugin::QueryHost() {
    PlaylistEntry entry = PlayingEntry();
    hostmsg::ReadSkinDirectory(State.WinampWindow, State.SkinDirectory);
    return entry;
}

Plugin::PlaylistEntry Plugin::PlayingEntry() const {
    const plat::WindowHandle host = State.WinampWindow;
    const int index = hostmsg::PlaylistIndex(host);
    return {hostmsg::PlaylistFile(host, index), hostmsg::PlaylistTitle(host, index)};
}

void Plugin::FollowSongChange(const PlaylistEntry& entry) {
    if (entry.File == State.CurrentSongFile) return;
    State.CurrentSongFile = entry.File;
    State.CurrentSongTitle = entry.Title;
    // The last song's online answer, if one is still coming, is not wanted.
    Online->Drop();
    // An unsaved timing nudge belongs to the song that had it.
    Form1->DropTimingNudge();
    UpdateSongView();
    Form1->ResetWaveSpread();
}

void Plugin::FadeWaves() {
    if (State.DisplayMode != dmVisualization) return;
    Form1->FollowPlayState(hostmsg::PlayState(State.WinampWindow));
}

LyricOptions Plugin::LyricReading() const {
    return LyricOptions{Settings.ExtendedLyrics()};
}

bool Plugin::FindLyricFile() {
    return cantix::FindLyricFile(State.CurrentSongFile, State.CurrentSongTitle,
                                 Settings.LyricsPath(), State.LyricBasePath, State.LyricBaseName,
                                 State.CurrentLyric, LyricReading());
}

void Plugin::ReadLyricFile() {
    cantix::ReadLyricFile(State.CurrentLyric, LyricReading());
    // Hidden companions are left out of the list, so that the layout, the
    // fit and the navigation all see one row per time.
    if (!Settings.ShowCompanions()) DropCompanions(State.CurrentLyric.Lines);
}

void Plugin::ReloadLyric() {
    TLyric fresh;
    fresh.FileName = State.CurrentLyric.FileName;
    cantix::ReadLyricFile(fresh, LyricReading());
    if (!Settings.ShowCompanions()) DropCompanions(fresh.Lines);
    State.CurrentLyric = std::move(fresh);
}

bool Plugin::FoundLyricHasTimedLine() const {
    TLyric scratch;
    scratch.FileName = State.CurrentLyric.FileName;
    try {
        cantix::ReadLyricFile(scratch, LyricReading());
    } catch (const plat::IoError&) {
        return true; // not read now; shown or reported when it is to be shown
    }
    return scratch.Lines.Count() > 0;
}

void Plugin::UpdateSongView() {
    UpdateSongView(Settings.ShowLyric());
}

void Plugin::UpdateSongView(bool showLyric) {
    if (viewing_) {
        redoView_ = true;
        redoShowLyric_ = showLyric;
        return;
    }
    const UnderWay view(viewing_);
    for (bool again = true; again;) {
        redoView_ = false;
        again = false;
        // While a box showed, the host may have moved on to another song:
        // the view that stays is the one of the song playing now.
        if (ShowSongView(showLyric)) {
            const PlaylistEntry now = PlayingEntry();
            if (now.File != State.CurrentSongFile) {
                State.CurrentSongFile = now.File;
                State.CurrentSongTitle = now.Title;
                Form1->DropTimingNudge();
                Form1->ResetWaveSpread();
                again = true;
            }
        }
        if (redoView_) {
            showLyric = redoShowLyric_;
            again = true;
        }
    }
}

bool Plugin::ShowSongView(bool showLyric) {
    bool boxShown = false;
    if (State.DisplayMode == dmAbout) {
        Form1->RereadHostRect();
        // A song change ends the about screen as the click would, so "About"
        // can be chosen again and the window gets its size back.
        Form1->LeaveAboutScreen();
    }
    bool found = FindLyricFile();
    bool show = found && showLyric;
    if (show) {
        // A lyric that exists but cannot be read is reported once; the song
        // is then shown as if it had none.
        try {
            ReadLyricFile();
        } catch (const plat::IoError& e) {
            plat::ShowErrorBox(e.what());
            boxShown = true;
            found = show = false;
        }
        // A file without one timed line counts as no lyric: "File" stays
        // open for the user to load the text and tag it.
        if (show && State.CurrentLyric.Lines.Count() == 0) found = show = false;
    } else if (found) {
        // Not shown now, yet the menu tells whether there is a lyric to show.
        found = FoundLyricHasTimedLine();
    }
    Form1->ShowSongState(found, show);
    // No lyric file: the server is asked, when the user allowed it.
    if (!found) Online->SongHasNoLyric(State.CurrentSongFile, State.CurrentSongTitle);
    return boxShown;
}

} // namespace cantix
