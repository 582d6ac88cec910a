#pragma once
// Making a lyric: the File menu's New and Open, the editor's showing with the
// artist and title guessed from the playlist, the start of time tagging, the
// three tagging buttons' presses, and saving the tagged lyric.
#include <memory>
#include <optional>
#include <string>

#include "core/plugin_state.h"
#include "editor/edit_form.h"
#include "editor/editor_link.h"
#include "editor/text_import.h"
#include "platform/dialogs.h"
#include "settings/settings.h"

namespace cantix {

class TLyricMaker {
public:
    // state: the plug-in's shared state; editor: the lyric editor form;
    // settings: the live settings store; link: the viewer, host and
    // plug-in. All outlive the maker.
    TLyricMaker(PluginState& state, TEditForm& editor, const TSettings& settings,
                TEditorLink& link);

    // File -> New: the editor with an empty memo.
    void OnNew();
    // File -> Open ...: a text or HTML file chosen in the open dialog (asked
    // again after a name that does not exist) is imported into the memo,
    // then the editor shows.
    void OnOpen();
    // A lyric found online as plain text: the editor with these header
    // fields and lines (ANSI, or UTF-8 when utf8) in the memo, as File ->
    // New with that text typed.
    void OnNewWithText(const std::string& artist, const std::string& title,
                       const std::vector<std::string>& lines, bool utf8);
    // Fills the memo from the file's lines, each cleaned; empty ones are
    // dropped. The memo is cleared first, also when the read then fails
    // (plat::IoError). With ExtendedLyrics on, the file is decoded as
    // lyric files are (a text beyond the ANSI code page stays UTF-8 and is
    // saved so) and any line end ends a line.
    void ImportTextFile(const std::string& fileName);
    // Shows the editor for a new lyric; on Ok its lines become the current
    // lyric, untagged, the viewer tags them and the host starts playing.
    // fields: the artist and title to show instead of the guess from the
    // playlist title.
    void OpenLyricEditor(const std::optional<ArtistAndTitle>& fields = std::nullopt);

    // Presses of the tagging buttons. Time Tag gives the current line the
    // playback position and adds it, tagged, to the memo; Edit Next passes
    // over a line; both save the lyric once the last line is passed. Edit
    // Last steps back one line and rewinds playback to the tagged line
    // before it. Time Tag with no line left throws plat::ListIndexError;
    // the pressed look stays until the release.
    void OnTimeTag();
    void OnEditNextClick();
    void OnEditLastClick();
    // Writes the editor's fields and memo as the lyric file, after a last
    // edit in the editor when EditAfterTT is on, then lets the plug-in show
    // the song again. A failed write (plat::IoError) leaves tagging as it
    // is, memo included; the next press of Time Tag or Edit Next tries the
    // save again.
    void SaveTaggedLyric();
    // The viewer's message 20000: playback paused while the editor shows,
    // enabled, modally; afterwards it stays on the screen as a disabled view.
    void OnEditorMessage();

    // The file dialog of File -> Open ...; it keeps its fields between uses.
    plat::OpenDialog OpenDialog1;

    // True after a save failed, until the save is tried again or tagging
    // steps back or begins anew.
    bool SaveFailed() const { return saveFailed_; }

private:
    // Shows the editor modally with every control enabled.
    int ShowEditor();
    // After a failed save, the press that would pass the last line again
    // retries the save instead; true when it did.
    bool RetrySave();
    void WriteTaggedLyric();

    PluginState& state_;
    TEditForm& editor_;
    const TSettings& settings_;
    TEditorLink& link_;
    bool saveFailed_ = false;
    // The memo holds an imported text beyond the ANSI code page, as UTF-8.
    bool memoUtf8_ = false;
};

} // namespace cantix
