#pragma once
// The lyric editor TEditForm: header fields, the language list and the memo
// that time tagging fills and the writer saves.
#include "platform/controls.h"
#include "platform/window.h"

namespace cantix {

class TEditForm : public plat::Form {
public:
    TEditForm();

    plat::Edit Edit1;                                                         // "Artist"
    plat::Edit Edit2;                                                         // "Titel"
    plat::Edit Edit3;                                                         // "by"
    plat::ComboBox ComboBox1{{"de", "fr", "il", "hu", "no", "se", "uk"}, -1}; // "Language"
    plat::Memo Memo1;
};

} // namespace cantix
