// Display modes and the repaint dispatcher.
#include "viewer/form1.h"

namespace cantix {

void TForm1::SetDisplayMode(TDisplayMode mode) { State.DisplayMode = mode; }

void TForm1::RepaintView() {}

void TForm1::CreateVisSurfaces() {}
void TForm1::DarkenScreen(int) {}
void TForm1::RepaintImage11() { Invalidate(); }

} // namespace cantix
