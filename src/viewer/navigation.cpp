// Steering playback from the viewer: keys to the host, a click on a line
// seeks to it, and the tagging buttons' released looks.
#include "lyric/lyric.h"
#include "platform/text.h"
#include "viewer/form1.h"
#include "viewer/lyric_layout.h"

namespace cantix {

void TForm1::ConnectEditingInput() {
    // The buttons take a press of any mouse button; the release shows the
    // released look again.
    auto button = [this](int piece, void (TViewerLink::*press)(), void (TForm1::*release)()) {
        plat::MouseHandlers& m = PieceControl(piece).Mouse;
        m.Down = [this, press](const plat::MouseEvent&) { (link_.*press)(); };
        m.Up = [this, release](const plat::MouseEvent&) { (this->*release)(); };
    };
    button(EditLastButton, &TViewerLink::EditLast, &TForm1::OnEditLastUp);
    button(TimeTagButton, &TViewerLink::TimeTag, &TForm1::OnSetTimeTagUp);
    button(EditNextButton, &TViewerLink::EditNext, &TForm1::OnEditNextUp);
    KeyDown = [this](int key, plat::ShiftState) { OnKeyDown(key); };
}

void TForm1::OnKeyDown(int key) {
    link_.ForwardKey(key);
}

void TForm1::SeekToLine(int index) {
    const LineEntry entry = State.CurrentLyric.Lines[index];
    const int target = IsUntagged(entry) ? 0 : EntryTime(entry);
    link_.JumpTo(PlaybackPositionMs(target));
}

int TForm1::LineAtRow(int y) const {
    const TSettings& cfg = Config();
    // A click seeks only in the lyric view, so the layout is that view's.
    const TLyricLayout layout(Image11.Height(), LineHeightPx(),
                              TLyricLayout::ShowsOneLine(dmLyric, cfg.Mode()), State.CurrentLine,
                              State.ScrollOffset);
    const LineList& lines = State.CurrentLyric.Lines;
    const int current = layout.Current();
    const int first = layout.First();
    const int last = layout.Last(lines.Count());
    if (first > last) return -1;
    // The lines are measured in the font the painter drew its last line in:
    // the special one when that was the current line, else the normal one.
    const plat::FontSpec font = AtViewDpi(last == current ? cfg.SpecialFont() : cfg.NormalFont());
    auto& text = plat::TextEngine::Shared();
    for (int i = first; i <= last; ++i) {
        // A cell is as high as its font whatever the text, so the start of a
        // long line measures the height as well as the whole line would.
        const std::string_view start = EntryText(lines[i]).substr(0, TLineExtents::ChunkBytes);
        const int h = text.TextExtent(font, start).Height;
        const int top = layout.BandTop(i, h);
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
