#pragma once
// The lyric editor TEditForm: header fields, the language list and the memo
// that time tagging fills and the writer saves. A tool-window dialog with a
// 459 x 385 client area; it lives from library start to unload and keeps
// what its fields hold between showings.
#include "platform/controls.h"
#include "platform/dialog_form.h"

namespace cantix {

class TEditForm : public plat::DialogForm {
public:
    TEditForm();
    // Selects the language tag in the list; one not in it selects none.
    void SelectLanguage(const std::string& tag);

    plat::Label Label1{"Artist"};
    plat::Edit Edit1; // artist, the "ar" tag
    plat::Label Label3{"Language"};
    plat::ComboBox ComboBox1{{"de", "fr", "il", "hu", "no", "se", "uk"}, -1}; // the "la" tag
    plat::Label Label2{"Titel"};
    plat::Edit Edit2; // title, the "ti" tag
    plat::Label Label4{"by"};
    plat::Edit Edit3;      // who made the file, the "by" tag
    plat::Bevel Splitter1; // a thin line under the header fields
    plat::Memo Memo1;      // the lyric text, one line per memo line
    // Closes the editor with Ok. It reads "Ok" while the editor is open for
    // a new lyric and "Save" otherwise.
    plat::Button Button1{"Save", 1};

    // Every control enabled or disabled at once (the editor shown as a
    // disabled view while tagging goes on).
    void EnableControls(bool enabled);
};

} // namespace cantix
