#pragma once
// The lyric picture composed the straightforward way: a fresh frame in the
// normal background, then for every visible line its band filled in its own
// background and its text drawn, line after line, so that a later band covers
// an earlier one where they overlap. The painter must give these pixels
// exactly; the paint benchmark times it beside the painter.
#if CANTIX_SIM
#include "platform/bitmap.h"
#include "platform/code_page.h"
#include "support/harness.h"

namespace test {

// The texts in the lyric's own encoding, or in the one given.
plat::Bitmap24 ReferenceLyricPicture(Harness& h);
plat::Bitmap24 ReferenceLyricPicture(Harness& h, plat::TextEncoding encoding);

} // namespace test
#endif
