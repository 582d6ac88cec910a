#include "viewer/form1.h"

namespace cantix {

TForm1::TForm1(PluginState& state) : State(state) {
    SetCaption("Lyrics");
    FormCreate();
}

void TForm1::FormCreate() {
    Dragging = false;
    Docked = false;
    Focused = false;
    SetBounds(Left(), Top(), 275, 116);
    MinWidth = Width();
    MinHeight = Height();
}

} // namespace cantix
