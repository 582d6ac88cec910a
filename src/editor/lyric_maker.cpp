// Making a lyric: the editor's showing, text import and time tagging.
#include "editor/lyric_maker.h"

#include <utility>

#include "editor/text_import.h"
#include "lyric/lyric.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace cantix {

namespace {

// Runs a step when the scope ends, also when it ends by an exception.
template <class Step> class AtExit {
public:
    explicit AtExit(Step step) : step_(std::move(step)) {}
    ~AtExit() { step_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    Step step_;
};

} // namespace

TLyricMaker::TLyricMaker(PluginState& state, TEditForm& editor, const TSettings& settings,
                         TEditorLink& link)
    : state_(state), editor_(editor), settings_(settings), link_(link) {
    OpenDialog1.Filter = "Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*";
    OpenDialog1.DefaultExt = "htm";
}

void TLyricMaker::OnNew() {
    link_.DropTopmost();
    AtExit restore([this] { link_.RestoreTopmost(); });
    editor_.Memo1.Clear();
    memoUtf8_ = false;
    OpenLyricEditor();
}

void TLyricMaker::OnNewWithText(const std::string& artist, const std::string& title,
                                const std::vector<std::string>& lines, bool utf8) {
    link_.DropTopmost();
    AtExit restore([this] { link_.RestoreTopmost(); });
    editor_.Memo1.SetLines(lines);
    memoUtf8_ = utf8;
    OpenLyricEditor(ArtistAndTitle{artist, title});
}

void TLyricMaker::OnOpen() {
    link_.DropTopmost();
    // Topmost again whatever happened, a failed import included.
    AtExit restore([this] { link_.RestoreTopmost(); });
    OpenDialog1.InitialDir = settings_.LyricsPath();
    while (OpenDialog1.Execute(link_.ViewerWindow())) {
        if (plat::FileExists(OpenDialog1.FileName)) {
            ImportTextFile(OpenDialog1.FileName);
            OpenLyricEditor();
            return;
        }
        plat::ShowMessageBox("A file with such a name does not exist.", "Error",
                             plat::MbOk | plat::MbTaskModal, link_.ViewerWindow());
    }
}

void TLyricMaker::ImportTextFile(const std::string& fileName) {
    editor_.Memo1.Clear();
    memoUtf8_ = false;
    const std::string bytes = plat::ReadFileBytes(fileName);
    if (!settings_.ExtendedLyrics()) {
        editor_.Memo1.SetLines(ImportedLines(bytes, false));
        return;
    }
    // Decoded as the extended reading decodes lyric files, and kept in the
    // ANSI code page of the editor's controls whenever that holds the text.
    DecodedText text = DecodeText(bytes);
    if (text.Utf8) {
        std::string ansi;
        if (plat::Utf8ToAnsi(text.Text, ansi)) {
            text.Text = std::move(ansi);
            text.Utf8 = false;
        }
    }
    memoUtf8_ = text.Utf8;
    editor_.Memo1.SetLines(ImportedLines(text.Text, true, true));
}

void TLyricMaker::OpenLyricEditor(const std::optional<ArtistAndTitle>& fields) {
    state_.LastPaintedLine = state_.ScrollOffset = state_.CurrentLine = 0;
    const std::string title = link_.CurrentTitle();
    if (const auto guess = fields ? fields : GuessArtistAndTitle(title)) {
        editor_.Edit1.SetText(guess->Artist);
        editor_.Edit2.SetText(guess->Title);
    }
    // Saved where the song's lookup will look for it: under the title's base
    // name, made safe as a file name, in the lyrics folder (or the current
    // directory when there is none).
    state_.LyricBasePath = LyricSaveBasePath(settings_.LyricsPath(), title);

    editor_.Button1.SetCaption("Ok");
    AtExit caption([this] { editor_.Button1.SetCaption("Save"); });
    if (ShowEditor() != 1) return;

    // Unsorted, so the lines keep the editor's order although they all
    // carry the same key.
    LineList& lines = state_.CurrentLyric.Lines;
    lines.Clear();
    lines.SetSorted(false);
    lines.SetUtf8(memoUtf8_);
    state_.CurrentLyric.Utf8 = memoUtf8_;
    for (const std::string& line : editor_.Memo1.Lines)
        lines.Add(std::string(UntaggedKey) + line);
    saveFailed_ = false;
    link_.SetDisplayMode(dmTimeTagging);
    link_.ApplyLyricColor();
    link_.FitToLyric();
    // Tagging refills the memo line by line.
    editor_.Memo1.Clear();
    link_.StartPlayback();
}

int TLyricMaker::ShowEditor() {
    // A disabled view left by message 20000 must not become a dialog no one
    // can type into or confirm.
    editor_.EnableControls(true);
    return editor_.ShowModal();
}

bool TLyricMaker::RetrySave() {
    if (!saveFailed_ || state_.CurrentLine != state_.CurrentLyric.Lines.Count()) return false;
    SaveTaggedLyric();
    return true;
}

void TLyricMaker::OnTimeTag() {
    const int position = link_.PositionMs();
    link_.DrawButton(TagButton::TimeTag, true);
    if (RetrySave()) return;
    LineList& lines = state_.CurrentLyric.Lines;
    // The list refuses an index past its end (an empty lyric, or every line
    // passed): the press ends here with its error.
    const std::string text(EntryText(lines[state_.CurrentLine]));
    editor_.Memo1.Append(FormatTimeTag(position) + text);
    lines.Put(state_.CurrentLine, TimeKey(position) + text);
    ++state_.CurrentLine;
    link_.RepaintView();
    if (state_.CurrentLine == lines.Count()) SaveTaggedLyric();
}

void TLyricMaker::OnEditNextClick() {
    link_.DrawButton(TagButton::EditNext, true);
    if (RetrySave()) return;
    // The passed line keeps its key and gets no memo line: it is not saved.
    ++state_.CurrentLine;
    link_.RepaintView();
    if (state_.CurrentLine == state_.CurrentLyric.Lines.Count()) SaveTaggedLyric();
}

void TLyricMaker::OnEditLastClick() {
    link_.DrawButton(TagButton::EditLast, true);
    if (state_.CurrentLine <= 0) return;
    saveFailed_ = false;
    const LineList& lines = state_.CurrentLyric.Lines;
    --state_.CurrentLine;
    // A tagged line's memo line goes; the entry keeps its key until it is
    // tagged again.
    if (!IsUntagged(lines[state_.CurrentLine]) && !editor_.Memo1.Lines.empty()) {
        std::vector<std::string> memo = editor_.Memo1.Lines;
        memo.pop_back();
        editor_.Memo1.SetLines(std::move(memo));
    }
    // Playback resumes from the nearest tagged line before this one.
    int target = 0;
    for (int i = state_.CurrentLine - 1; i >= 0; --i) {
        if (!IsUntagged(lines[i])) {
            target = EntryTime(lines[i]);
            break;
        }
    }
    link_.RepaintView();
    link_.JumpTo(target);
}

void TLyricMaker::WriteTaggedLyric() {
    LyricFileContent content{editor_.Edit1.Text(), editor_.Edit2.Text(), editor_.ComboBox1.Text(),
                             editor_.Edit3.Text(), editor_.Memo1.Lines};
    if (memoUtf8_) {
        // The typed header fields are ANSI; the memo holds UTF-8 beyond it.
        for (std::string* field : {&content.Artist, &content.Title, &content.By})
            *field = plat::AnsiToUtf8(*field);
        content.Utf8 = true;
    }
    try {
        WriteLyricFile(state_.LyricBasePath + ".lrc", content);
    } catch (const plat::IoError&) {
        // Tagging stays as it is, so the save can be tried again.
        saveFailed_ = true;
        throw;
    }
    saveFailed_ = false;
}

void TLyricMaker::SaveTaggedLyric() {
    if (settings_.EditAfterTT()) {
        link_.DropTopmost();
        // Topmost again also after a failed write: the viewer stays usable
        // as the user set it up.
        AtExit restore([this] { link_.RestoreTopmost(); });
        if (ShowEditor() == 1) WriteTaggedLyric();
    } else {
        WriteTaggedLyric();
    }
    link_.UpdateSongView();
}

void TLyricMaker::OnEditorMessage() {
    link_.TogglePause();
    AtExit resume([this] { link_.TogglePause(); });
    editor_.Hide();
    editor_.EnableControls(true);
    {
        AtExit view([this] {
            editor_.EnableControls(false);
            editor_.Show();
        });
        editor_.ShowModal();
    }
}

} // namespace cantix
