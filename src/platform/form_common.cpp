// The portable part of plat::Form, shared by both backends: the default
// picture of a window, the one-edge setters and a program's own messages.
#include "platform/bitmap.h"
#include "platform/window.h"

namespace plat {

// A form that paints nothing of its own shows its window colour everywhere.
void Form::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
}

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

void Form::SetMessageHandler(unsigned message, MessageHandler handler) {
    std::erase_if(messageHandlers_, [&](const auto& h) { return h.first == message; });
    if (handler) messageHandlers_.emplace_back(message, std::move(handler));
}

bool Form::RunMessageHandler(unsigned message, WParam wParam, LParam lParam) {
    for (const auto& [id, handler] : messageHandlers_) {
        if (id != message) continue;
        // A copy: the handler may replace itself while it runs.
        const MessageHandler run = handler;
        run(wParam, lParam);
        return true;
    }
    return false;
}

} // namespace plat
