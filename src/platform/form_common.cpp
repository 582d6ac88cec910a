// The portable part of plat::Form, shared by both backends: the default
// picture of a window, the input it ignores
// and the one-edge setters.
#include "platform/bitmap.h"
#include "platform/window.h"

namespace plat {

// A form that paints nothing of its own shows its window colour everywhere.
void Form::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
}

void Form::MouseInput(MouseAction, MouseButton, ShiftState, Point) {}
void Form::KeyInput(int, ShiftState) {}
void Form::MouseCaptureLost() {}

void Form::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}
void Form::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}
void Form::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}
void Form::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

} // namespace plat
