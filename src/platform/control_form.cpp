#include "platform/control_form.h"

#include <algorithm>

#include "platform/bitmap.h"

namespace plat {

ControlForm::~ControlForm() {
    // Held controls outlive the form; they must not call back into it.
    for (ImageControl* control : order_)
        control->parent_ = nullptr;
}

ImageControl& ControlForm::AddControl() {
    owned_.push_back(std::make_unique<ImageControl>());
    ImageControl& control = *owned_.back();
    control.parent_ = this;
    order_.push_back(&control);
    return control;
}

void ControlForm::Attach(ImageControl& control) {
    if (control.parent_ == this) {
        BringToFront(control);
        return;
    }
    if (control.parent_) control.parent_->Remove(control);
    control.parent_ = this;
    order_.push_back(&control);
}

void ControlForm::Remove(ImageControl& control) {
    if (control.parent_ != this) return;
    // Cleared first: destroying an owned control below must not come back here.
    control.parent_ = nullptr;
    order_.erase(std::remove(order_.begin(), order_.end(), &control), order_.end());
    auto owned = std::find_if(owned_.begin(), owned_.end(),
                              [&](const auto& p) { return p.get() == &control; });
    if (owned != owned_.end()) owned_.erase(owned);
}

void ControlForm::BringToFront(ImageControl& control) {
    auto it = std::find(order_.begin(), order_.end(), &control);
    if (it != order_.end()) std::rotate(it, it + 1, order_.end());
}

void ControlForm::SendToBack(ImageControl& control) {
    auto it = std::find(order_.begin(), order_.end(), &control);
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

ImageControl* ControlForm::ControlAt(Point formPoint) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if ((*it)->Visible() && (*it)->ContainsPoint(formPoint)) return *it;
    return nullptr;
}

void ControlForm::PaintWindow(Bitmap24& back) {
    back.Fill(WindowColor());
    for (const ImageControl* control : order_)
        if (control->Visible()) control->PaintTo(back);
}

} // namespace plat
