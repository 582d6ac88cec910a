/*
 * Runs the modal dialog in which the user searches the lyric server, and puts the chosen lyric to
 * use. OnFindOnline fills the fields and blocks in ShowModal; meanwhile a click on Search starts a
 * job, whose answer comes back through the form's posted procedure to TakeAnswer. Row i of the
 * list stands for records_[i], so the two are cleared and refilled together. Use writes a synced
 * lyric at once or keeps a plain one in plainChosen_, then closes the dialog with result 1. The
 * song view and the editor are called only after that, once the topmost state is restored.
 */
#include "online/find_form.h"

#include "editor/text_import.h"
#include "lyric/lyric.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace cantix {

namespace {

// A server text in the controls' ANSI code page; characters it lacks show as
// "?" (the files keep them: they are written from the UTF-8 original).
std::string ShownText(const std::string& utf8) {
    std::string ansi;
    if (plat::Utf8ToAnsi(utf8, ansi)) return ansi;
    // One character that cannot be converted brings the whole text here, so even accented letters
    // the code page does have turn into marks.
    std::string shown;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes 41 C3 A9 give "A?": 41 is plain ASCII, C3 is a lead byte, and A9 is a
        // continuation byte (10xxxxxx) that is skipped.
        if (byte < 0x80)
            shown += c;
        else if ((byte & 0xC0) != 0x80)
            shown += '?'; // one mark for each sequence's lead byte
    }
    return shown;
}

const char* KindName(LrcKind kind) {
    switch (kind) {
    case LrcKind::Synced:
        return "synced";
    case LrcKind::Plain:
        return "plain";
    case LrcKind::Instrumental:
        break;
    }
    return "instrumental";
}

// The lines of a plain text, empty ones included, as if typed into the memo.
std::vector<std::string> TextLines(std::string_view text) {
    // "a\r\n\r\nb\n" gives "a", "" and "b": the blank line in the middle is kept, while the final
    // line break adds no empty line after it.
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

TFindForm::TFindForm() {
    SetCaption("Find Lyric Online");
    SetExStyle(plat::WsExToolWindow);
    SetClientSize(460, 296);
    // The client size has to be set before this, because the centring reads the resulting outer
    // Width and Height.
    const plat::Size screen = plat::ScreenSize();
    SetLeft((screen.Width - Width()) / 2);
    SetTop((screen.Height - Height()) / 2);
    // The placing order is the order Tab visits the controls in.
    Label1.Place(*this, 8, 12, 36, 13);
    Edit1.Place(*this, 48, 8, 150, 21);
    Label2.Place(*this, 210, 12, 30, 13);
    Edit2.Place(*this, 244, 8, 136, 21);
    SearchButton.Place(*this, 388, 7, 64, 23);
    ResultList.Place(*this, 8, 40, 444, 186);
    StatusLine.Place(*this, 8, 236, 444, 13);
    UseButton.Place(*this, 296, 264, 75, 23);
    CancelButton.Place(*this, 377, 264, 75, 23);
}

TLyricFinder::TLyricFinder(const TSettings& settings, TOnlineLink& link)
    : settings_(settings), link_(link) {
    Form.SearchButton.OnClick = [this] { OnSearchClick(); };
    Form.UseButton.OnClick = [this] { OnUseClick(); };
    Form.SetPostedProc([this] { TakeAnswer(); });
}

// The worker may still hold the job after the finder is gone; dropping it cuts its pointer to Form
// before Form is destroyed.
TLyricFinder::~TLyricFinder() {
    Drop();
}

// Releasing job_ does not end a running worker, which keeps its own shared pointer to the job. A
// post already queued then finds job_ empty in TakeAnswer and does nothing.
void TLyricFinder::Drop() noexcept {
    if (job_) job_->Drop();
    job_.reset();
}

std::string TLyricFinder::RowText(const LrcRecord& record) {
    return ShownText(record.Artist) + " | " + ShownText(record.Title) + " | " +
           ShownText(record.Album) + " | " + FormatDuration(record.DurationS) + " | " +
           KindName(record.Kind);
}

void TLyricFinder::OnFindOnline() {
    // Kept for the whole dialog, since the player may move on to another song while it is open;
    // UseSynced names the file after this title.
    songTitle_ = link_.CurrentTitle();
    if (const auto guess = GuessArtistAndTitle(songTitle_)) {
        Form.Edit1.SetText(guess->Artist);
        Form.Edit2.SetText(guess->Title);
    } else {
        Form.Edit1.SetText("");
        Form.Edit2.SetText(SongBaseName(songTitle_));
    }
    // Form and these members live on between openings, so whatever the last one left must be
    // cleared.
    records_.clear();
    Form.ResultList.SetItems({});
    Form.StatusLine.SetCaption("");
    wroteLyric_ = false;
    plainChosen_.reset();
    int result = 0;
    link_.DropTopmost();
    try {
        result = Form.ShowModal();
    } catch (...) {
        Drop();
        link_.RestoreTopmost();
        throw;
    }
    // Cancel, the close box or Use: a search still running ends here.
    Drop();
    link_.RestoreTopmost();
    if (result != 1) return;
    if (wroteLyric_) link_.UpdateSongView();
    if (plainChosen_) {
        const LrcRecord record = std::move(*plainChosen_);
        plainChosen_.reset();
        std::vector<std::string> lines = TextLines(record.Plain);
        bool utf8 = false;
        for (std::string& line : lines) {
            std::string ansi;
            if (!plat::Utf8ToAnsi(line, ansi)) {
                // The lines before this one are already converted in place, so the list is rebuilt
                // from record.Plain below; otherwise it would mix two encodings.
                utf8 = true;
                break;
            }
            line = std::move(ansi);
        }
        // A text beyond the code page stays UTF-8 throughout.
        if (utf8) lines = TextLines(record.Plain);
        link_.EditNewLyric(ShownText(record.Artist), ShownText(record.Title), lines, utf8);
    }
}

void TLyricFinder::OnSearchClick() {
    // The older search goes first, so that its late answer cannot fill the list under the new
    // terms.
    Drop();
    records_.clear();
    Form.ResultList.SetItems({});
    const std::string artist = plat::AnsiToUtf8(Form.Edit1.Text());
    const std::string title = plat::AnsiToUtf8(Form.Edit2.Text());
    if (title.find_first_not_of(' ') == std::string::npos) {
        Form.StatusLine.SetCaption("Type the title to search for.");
        return;
    }
    try {
        job_ = TLookupJob::Start(LrcSearchUrl(settings_.LyricServer(), artist, title), true, Form);
    } catch (const std::exception&) {
        Form.StatusLine.SetCaption("The search could not be started.");
        return;
    }
    Form.StatusLine.SetCaption("Searching ...");
}

// A post may come from a search dropped since. If a newer one is running, its job has no answer
// yet, so it is left in place to wait for its own post.
void TLyricFinder::TakeAnswer() {
    if (!job_) return;
    std::optional<LrcAnswer> answer = job_->TakeAnswer();
    if (!answer) return;
    job_.reset();
    // The sentence counts answer->Records, so it must be made before they are moved out below.
    Form.StatusLine.SetCaption(LrcStatusSentence(*answer));
    records_ = std::move(answer->Records);
    std::vector<std::string> rows;
    for (const LrcRecord& record : records_)
        rows.push_back(RowText(record));
    Form.ResultList.SetItems(std::move(rows));
    if (!records_.empty()) Form.ResultList.SetItemIndex(0);
}

void TLyricFinder::OnUseClick() {
    const int index = Form.ResultList.ItemIndex();
    // With no row selected the index is negative; the upper bound keeps the access below within
    // records_.
    if (index < 0 || index >= static_cast<int>(records_.size())) {
        Form.StatusLine.SetCaption("Choose a lyric from the list first.");
        return;
    }
    const LrcRecord& record = records_[static_cast<std::size_t>(index)];
    switch (record.Kind) {
    case LrcKind::Instrumental:
        Form.StatusLine.SetCaption("This song is instrumental: no lyric was written.");
        return;
    case LrcKind::Plain:
        plainChosen_ = record;
        Form.SetModalResult(1);
        return;
    case LrcKind::Synced:
        UseSynced(record);
        return;
    }
}

// The file is named after the playlist title, not the record's own artist and title. Refusing to
// replace a file, or failing to write it, leaves the dialog open for another choice.
void TLyricFinder::UseSynced(const LrcRecord& record) {
    const std::string base = LyricSaveBasePath(settings_.LyricsPath(), songTitle_);
    const std::string path = base + ".lrc";
    if (plat::FileExists(path)) {
        const std::size_t slash = path.find_last_of('\\');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const int answer = plat::ShowMessageBox(
            "A lyric file named " + name + " exists. Replace it?", "Confirmation",
            plat::MbYesNo | plat::MbIconQuestion, Form.Handle());
        if (answer != plat::IdYes) return;
    }
    try {
        plat::WriteFileAtomic(path, OnlineLyricFileBytes(record));
    } catch (const plat::IoError& e) {
        Form.StatusLine.SetCaption(std::string("The lyric could not be written: ") + e.what());
        return;
    }
    // Reached only after the write succeeded, so the song view is not refreshed for a file that
    // was not written.
    wroteLyric_ = true;
    Form.SetModalResult(1);
}

} // namespace cantix
