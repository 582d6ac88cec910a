// Implements: DialogForm on the simulated desktop, with fixed frame metrics
// (a 3-pixel border on every side and a caption bar of 18 pixels, 15 for a
// tool window, as Windows' classic look has them), and the dialog controls'
// backend side, which the simulation does not need: the control objects are
// the whole control, and the desktop acts on them.
#include "platform/control_peer.h"
#include "platform/dialog_form.h"

namespace plat {

namespace {
constexpr int Border = 3;
int CaptionHeight(const Form& form) {
    return (form.ExStyle() & WsExToolWindow) ? 15 : 18;
}
} // namespace

DialogForm::DialogForm() {
    SetWindowColor(DialogFaceColor());
}

Size DialogForm::ClientSize() const {
    return Size{std::max(0, Width() - 2 * Border),
                std::max(0, Height() - 2 * Border - CaptionHeight(*this))};
}

void DialogForm::SetClientSize(int width, int height) {
    layoutClient_ = {width, height};
    SetBounds(Left(), Top(), width + 2 * Border, height + 2 * Border + CaptionHeight(*this));
}

// Drawn at 96 DPI on every monitor: the frame keeps its size and takes the
// suggested position.
void DialogForm::DpiChanged(int, const Rect& suggested) {
    SetBounds(suggested.Left, suggested.Top, Width(), Height());
}

Point DialogForm::ClientOrigin() const {
    return Point{Left() + Border, Top() + Border + CaptionHeight(*this)};
}

Color DialogFaceColor() {
    return Rgb(0xD4, 0xD0, 0xC8);
}

void ControlPeerDeleter::operator()(ControlPeer*) const noexcept {}

namespace backend {
ControlPeer* CreateControlPeer(Control&) {
    return nullptr;
}
void UpdateControlPeer(ControlPeer&, Control&, ControlChange) {}
WindowHandle ControlPeerHandle(const ControlPeer&) {
    return 0;
}
void ReorderControlPeers(Form&) {}
} // namespace backend

} // namespace plat
