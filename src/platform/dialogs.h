#pragma once
// The system's common dialogs and message boxes. Each dialog object keeps its
// fields between showings, so a caller that does not set a field before
// Execute gets what the user chose last time (a colour dialog that is not
// primed opens on its last colour, black the first time).
#include <string>

#include "platform/font.h"
#include "platform/types.h"

namespace plat {

// Open and save dialogs.
class FileDialog {
public:
    // Pairs of a description and patterns, all separated by "|":
    // "Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*".
    std::string Filter;
    int FilterIndex = 1; // the pair shown first, counted from 1
    // Appended, after a dot, to a typed name that has no extension.
    std::string DefaultExt;
    // The folder shown first; empty: the system's choice.
    std::string InitialDir;
    std::string Title; // empty: the system's caption ("Open", "Save As")
    // The name shown at first and, after Execute returned true, the chosen
    // file's full name.
    std::string FileName;
    // The dialog itself refuses names of files that do not exist.
    bool FileMustExist = false;

protected:
    FileDialog() = default;
};

class OpenDialog : public FileDialog {
public:
    // Shows the dialog; true when the user chose a file. The current
    // directory is left as it was (the lyric lookup depends on it).
    bool Execute(WindowHandle owner = 0);
};

class SaveDialog : public FileDialog {
public:
    // Asks before a chosen existing file is replaced.
    bool OverwritePrompt = true;
    bool Execute(WindowHandle owner = 0);
};

class ColorDialog {
public:
    // The colour shown first and, after Execute returned true, the one chosen.
    plat::Color Color = 0;
    bool Execute(WindowHandle owner = 0);
};

// Offers every installed screen font at any size, with colour, underline and
// strikeout.
class FontDialog {
public:
    // The font shown first (name, size in points, colour, style bits bold 1,
    // italic 2, underline 4, strikeout 8) and, after Execute returned true,
    // the one chosen.
    FontSpec Font;
    bool Execute(WindowHandle owner = 0);
};

// Message box buttons, icons and modality, with the values Windows gives them.
enum MessageBoxFlags : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
    MbTaskModal = 0x2000,
};
// The button that ended a message box.
enum MessageBoxResult : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Shows a message box and returns the button the user pressed.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   WindowHandle owner = 0);

// The first Windows filter list of a "|" filter: each "|" becomes a NUL,
// and the whole ends with two.
std::string FilterForWindows(const std::string& filter);

} // namespace plat
