// Steering playback from the viewer: keys to the host, a click on a line
// seeks to it, and the tagging buttons' released looks.
#include <algorithm>

#include "lyric/lyric.h"
#include "platform/text.h"
#include "settings/config_form.h"
#include "viewer/form1.h"

namespace cantix {

void TForm1::ConnectEditingInput() {
    // The buttons take a press of any mouse button; the release shows the
    // released look again.
    auto button = [this](int piece, std::function<void()>& press, void (TForm1::*release)()) {
        plat::MouseHandlers& m = PieceControl(piece).Mouse;
        m.Down = [&press](const plat::MouseEvent&) {
            if (press) press();
        };
        m.Up = [this, release](const plat::MouseEvent&) { (this->*release)(); };
    };
    button(EditLastButton, Editing.OnEditLastClick, &TForm1::OnEditLastUp);
    button(TimeTagButton, Editing.OnTimeTag, &TForm1::OnSetTimeTagUp);
    button(EditNextButton, Editing.OnEditNextClick, &TForm1::OnEditNextUp);
    KeyDown = [this](int key, plat::ShiftState) { OnKeyDown(key); };
}

void TForm1::OnKeyDown(int key) {
    if (Editing.ForwardKey) Editing.ForwardKey(key);
}

void TForm1::SeekToLine(int index) {
    const LineEntry entry = State.CurrentLyric.Lines[index];
    const int target = IsUntagged(entry) ? 0 : EntryTime(entry);
    if (Editing.JumpTo) Editing.JumpTo(target);
}

int TForm1::LineAtRow(int y) const {
    const TConfigForm& cfg = Config();
    const int lineHeight = cfg.LineHeight(); // never below 6
    const int half = Image11.Height() / 2;
    int n = half / lineHeight;
    int extra = 1;
    if (cfg.Mode() == 0) n = extra = 0;
    const LineList& lines = State.CurrentLyric.Lines;
    const int current = State.CurrentLine;
    const int first = std::max(current - n, 0);
    const int last = std::min(current + n + extra, lines.Count() - 1);
    if (first > last) return -1;
    // The lines are measured in the font the painter drew its last line in:
    // the special one when that was the current line, else the normal one.
    const plat::FontSpec font = last == current ? cfg.SpecialFont() : cfg.NormalFont();
    auto& text = plat::TextEngine::Shared();
    for (int i = first; i <= last; ++i) {
        // A cell is as high as its font whatever the text, so the start of a
        // long line measures the height as well as the whole line would.
        const std::string_view start = EntryText(lines[i]).substr(0, TLineExtents::ChunkBytes);
        const int h = text.TextExtent(font, start).Height;
        const int top = half + lineHeight * (i - current) - h / 2 - State.ScrollOffset;
        if (top <= y && y <= top + h) return i;
    }
    return -1;
}

void TForm1::OnSetTimeTagUp() {
    DrawPiece(TimeTagButton, false);
    Invalidate();
}
void TForm1::OnEditNextUp() {
    DrawPiece(EditNextButton, false);
    Invalidate();
}
void TForm1::OnEditLastUp() {
    DrawPiece(EditLastButton, false);
    Invalidate();
}

} // namespace cantix
