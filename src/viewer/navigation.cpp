// Steering playback from the viewer: keys to the host, a click on a line
// seeks to it, and the tagging buttons' released looks.
#include "lyric/lyric.h"
#include "viewer/form1.h"

namespace cantix {

void TForm1::OnKeyDown(int key) {
    if (Editing.ForwardKey) Editing.ForwardKey(key);
}

void TForm1::SeekToLine(int index) {
    const LineEntry entry = State.CurrentLyric.Lines[index];
    const int target = IsUntagged(entry) ? 0 : EntryTime(entry);
    if (Editing.JumpTo) Editing.JumpTo(target);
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
