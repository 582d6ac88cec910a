// The portable part of plat::Form, shared by both backends: the default
// picture of a window.
#include "platform/bitmap.h"
#include "platform/window.h"

namespace plat {

// A form that paints nothing of its own shows its window colour everywhere.
void Form::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
}

} // namespace plat
