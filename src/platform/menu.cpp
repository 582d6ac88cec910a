// The popup menu model shared by both backends: radio groups, lookup by
// caption path and running the chosen handler.
#include "platform/menu.h"

#include <algorithm>

#include "platform/errors.h"

namespace plat {

void MenuItem::SetChecked(bool on) {
    checked_ = on;
    // Group 0 is no radio group, so such an item changes only itself, as does one without a
    // parent.
    if (!on || radioGroup_ == 0 || !parent_) return;
    for (auto& sibling : parent_->items_)
        if (sibling.get() != this && sibling->radioGroup_ == radioGroup_) sibling->checked_ = false;
}

MenuItem& MenuItem::Add(std::string caption, std::function<void()> onClick) {
    auto item = std::make_unique<MenuItem>(std::move(caption));
    item->OnClick = std::move(onClick);
    item->parent_ = this;
    // The vector holds pointers, so its growth moves no item and earlier references stay valid.
    items_.push_back(std::move(item));
    return *items_.back();
}

void MenuItem::Remove(const MenuItem& item) {
    // Matches by address among direct children only; erasing destroys the item with its submenu.
    std::erase_if(items_, [&](const auto& p) { return p.get() == &item; });
}

MenuItem* MenuItem::Find(const std::vector<std::string>& captionPath) {
    MenuItem* level = this;
    for (const auto& caption : captionPath) {
        MenuItem* next = nullptr;
        for (auto& item : level->items_)
            if (PlainCaption(item->Caption) == PlainCaption(caption)) {
                next = item.get();
                break;
            }
        if (!next) return nullptr;
        level = next;
    }
    // An empty path never leaves this item and counts as not found.
    return level == this ? nullptr : level;
}

std::string PlainCaption(const std::string& caption) {
    std::string plain;
    for (size_t i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unexamined: "&&" gives "&", and a lone "&" at the
        // end stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

std::vector<std::string> CaptionPath(const MenuItem& item) {
    std::vector<std::string> path;
    // The root has no parent, so its caption is left out.
    for (const MenuItem* p = &item; p && p->Parent(); p = p->Parent())
        path.insert(path.begin(), PlainCaption(p->Caption));
    return path;
}

void RunMenuChoice(MenuItem& item, std::vector<std::string>& lastChoice) {
    // Taken before the handler runs, since the handler may destroy item.
    lastChoice = CaptionPath(item);
    auto handler = item.OnClick;
    if (handler) Guarded(handler);
}

} // namespace plat
