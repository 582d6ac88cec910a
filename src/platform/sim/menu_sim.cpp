// Implements: PopupMenu::Popup on the simulated desktop. The menu is recorded
// with every item's state, and the desktop's next scripted answer picks an
// item as a user could: only through enabled submenus, and only an enabled
// command. Not yet: keyboard navigation (there is no menu window to walk).
#include <algorithm>

#include "platform/menu.h"
#include "platform/sim/desktop.h"

namespace plat {

namespace sim {

std::vector<std::string> Desktop::NextMenuChoice() {
    if (menuChoices_.empty()) return {};
    auto choice = std::move(menuChoices_.front());
    menuChoices_.erase(menuChoices_.begin());
    return choice;
}

const Desktop::MenuLine* Desktop::MenuShown::Find(const std::vector<std::string>& path) const {
    for (const auto& line : Lines)
        if (line.Path == path) return &line;
    return nullptr;
}

} // namespace sim

namespace {

void Record(const MenuItem& level, std::vector<sim::Desktop::MenuLine>& lines) {
    for (int i = 0; i < level.Count(); ++i) {
        const MenuItem& item = level[i];
        sim::Desktop::MenuLine line;
        line.Path = CaptionPath(item);
        line.Enabled = item.Enabled;
        line.Checked = item.Checked();
        line.Radio = item.RadioGroup() != 0;
        line.Submenu = item.IsSubmenu();
        line.Separator = item.IsSeparator();
        lines.push_back(std::move(line));
        Record(item, lines);
    }
}

} // namespace

// The simulation records each opening afresh and keeps nothing between them.
struct PopupMenu::Shown {};
PopupMenu::PopupMenu() = default;
PopupMenu::~PopupMenu() = default;

bool PopupMenu::Popup(WindowHandle owner, Point screen) {
    auto& desk = sim::Desktop::Current();
    sim::Desktop::MenuShown shown;
    shown.Owner = owner;
    shown.At = screen;
    Record(Items, shown.Lines);
    shown.Answer = desk.NextMenuChoice();
    lastChoice_.clear();

    MenuItem* chosen = nullptr;
    if (shown.Answer.empty()) {
        shown.Outcome = "dismissed";
    } else if (MenuItem* item = Items.Find(shown.Answer); !item) {
        shown.Outcome = "missing";
    } else {
        bool reachable = true;
        for (const MenuItem* p = item; p && p != &Items; p = p->Parent())
            reachable = reachable && p->Enabled;
        if (!reachable)
            shown.Outcome = "disabled";
        else if (item->IsSeparator() || item->IsSubmenu())
            shown.Outcome = "not a command";
        else {
            shown.Outcome = "chosen";
            chosen = item;
        }
    }
    desk.AddMenuShown(std::move(shown));
    // As on Windows, the handler runs once the menu has gone.
    if (chosen) RunMenuChoice(*chosen, lastChoice_);
    return chosen != nullptr;
}

} // namespace plat
