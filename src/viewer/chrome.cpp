// Skin chrome: pieces, caption and the text area's layout.
#include "viewer/form1.h"

namespace cantix {

// The skin pieces and the caption are not drawn yet: these keep their place
// in the poll timer and the layout until the chrome exists.
void TForm1::LayoutChrome() {}
void TForm1::DrawPiece(int, bool) {}
void TForm1::DrawAllPieces(bool firstLook) {
    for (int i = 1; i <= 17; ++i) DrawPiece(i, firstLook);
}
void TForm1::UpdateTitle() {}
void TForm1::LoadSkin(const std::string&) {}
void TForm1::UseDefaultSkin() {}

} // namespace cantix
