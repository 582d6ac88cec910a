#pragma once
// "Find Lyric Online": the File menu's Find Online ... command. A tool-window
// dialog with the artist and title to search for (guessed from the playlist
// title as File -> New guesses them), a Search button, the list of lyrics the
// server offers (artist | title | album | m:ss | synced, plain or
// instrumental), Use, Cancel and a status line. The search runs on a worker
// thread; the dialog stays usable, and Cancel closes it at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/lookup_job.h"
#include "online/online_link.h"
#include "platform/controls.h"
#include "platform/dialog_form.h"
#include "settings/settings.h"

namespace cantix {

class TFindForm : public plat::DialogForm {
public:
    TFindForm();

    plat::Label Label1{"Artist"};
    plat::Edit Edit1; // artist
    plat::Label Label2{"Title"};
    plat::Edit Edit2; // title
    plat::Button SearchButton{"Search"};
    plat::ListBox ResultList;
    plat::Label StatusLine;
    // Use closes the dialog only when it used the chosen lyric.
    plat::Button UseButton{"Use"};
    plat::Button CancelButton{"Cancel", 2};
};

class TLyricFinder {
public:
    // settings: the live store; link: the viewer, host, editor and
    // plug-in. Both outlive the finder.
    TLyricFinder(const TSettings& settings, TOnlineLink& link);
    ~TLyricFinder();

    // The menu command: the dialog, modally. After Use on a synced lyric the
    // viewer shows it; after Use on a plain one the lyric editor opens.
    void OnFindOnline();
    // Starts a search for the typed artist and title; one in flight is
    // dropped.
    void OnSearchClick();
    // Uses the selected lyric: a synced one is written as the song's lyric
    // file (asking before replacing one), a plain one goes to the editor
    // when the dialog closes, an instrumental one writes nothing.
    void OnUseClick();

    TFindForm Form;
    // The lyrics the list shows, in its order.
    const std::vector<LrcRecord>& Records() const { return records_; }
    // One list row.
    static std::string RowText(const LrcRecord& record);

private:
    void TakeAnswer();
    void Drop() noexcept;
    void UseSynced(const LrcRecord& record);

    const TSettings& settings_;
    TOnlineLink& link_;
    std::shared_ptr<TLookupJob> job_;
    std::vector<LrcRecord> records_;
    std::string songTitle_; // the playlist title when the dialog opened
    bool wroteLyric_ = false;
    std::optional<LrcRecord> plainChosen_;
};

} // namespace cantix
