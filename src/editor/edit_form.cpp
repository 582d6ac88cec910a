#include "editor/edit_form.h"

namespace cantix {

TEditForm::TEditForm() {
    SetCaption("Lyric Editor");
}

} // namespace cantix
