#include "editor/edit_form.h"

#include <algorithm>

namespace cantix {

TEditForm::TEditForm() {
    SetCaption("Lyric Editor");
    SetExStyle(plat::WsExToolWindow);
    SetClientSize(459, 385);
    // Centred on the screen, where the user looks for a dialog.
    const plat::Size screen = plat::ScreenSize();
    SetLeft((screen.Width - Width()) / 2);
    SetTop((screen.Height - Height()) / 2);
    // Only Ok ends the editor with a result worth keeping; the close box
    // cancels, Escape does nothing (it would throw away typed text).
    SetEscapeCancels(false);
    // The placing order is the order Tab visits the controls in.
    Label1.Place(*this, 16, 12, 23, 13);
    Edit1.Place(*this, 56, 8, 177, 21);
    Label3.Place(*this, 264, 12, 48, 13);
    ComboBox1.Place(*this, 336, 8, 57, 21);
    Label2.Place(*this, 16, 44, 20, 13);
    Edit2.Place(*this, 56, 40, 177, 21);
    Label4.Place(*this, 264, 44, 11, 13);
    Edit3.Place(*this, 296, 40, 145, 21);
    Splitter1.Place(*this, 0, 72, 457, 2);
    Memo1.Place(*this, 16, 88, 425, 249);
    Button1.Place(*this, 344, 352, 75, 22);
}

void TEditForm::EnableControls(bool enabled) {
    for (plat::Control* c : Controls())
        c->SetEnabled(enabled);
}

void TEditForm::SelectLanguage(const std::string& tag) {
    const auto& items = ComboBox1.Items();
    const auto at = std::find(items.begin(), items.end(), tag);
    ComboBox1.SetItemIndex(at == items.end() ? -1 : static_cast<int>(at - items.begin()));
}

} // namespace cantix
