// Implements: the common dialogs and message boxes on the simulated desktop,
// answered from the desktop's scripted answers and logged there, with the
// real dialogs' rules for typed names: relative to the initial folder, the
// default extension appended to a name without one, a missing file refused
// where it must exist, and the replace question before saving over a file.
// Not yet: multiple selection, the read-only box.
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/sim/desktop.h"

namespace plat {

namespace sim {

namespace {
template <class T> std::optional<T> Take(std::vector<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = std::move(queue.front());
    queue.erase(queue.begin());
    return answer;
}
} // namespace

std::optional<std::string> Desktop::NextFileAnswer() {
    return Take(fileAnswers_);
}
std::optional<Color> Desktop::NextColourAnswer() {
    return Take(colourAnswers_);
}
std::optional<FontSpec> Desktop::NextFontAnswer() {
    return Take(fontAnswers_);
}
std::optional<int> Desktop::NextMessageAnswer() {
    if (messageAnswers_.empty()) return std::nullopt;
    const int answer = messageAnswers_.front();
    messageAnswers_.erase(messageAnswers_.begin());
    return answer;
}

} // namespace sim

namespace {

bool HasExtension(const std::string& name) {
    const size_t sep = name.find_last_of("\\/:");
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && (sep == std::string::npos || dot > sep) &&
           dot + 1 < name.size();
}

bool IsAbsolute(const std::string& name) {
    return (name.size() >= 2 && name[1] == ':') ||
           (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

// Runs one file dialog: the answers are tried until one is taken or the
// user cancels.
bool RunFileDialog(FileDialog& dialog, const char* kind, bool overwritePrompt) {
    auto& desk = sim::Desktop::Current();
    sim::Desktop::DialogShown shown;
    shown.Kind = kind;
    shown.Caption = dialog.Title;
    shown.Filter = dialog.Filter;
    shown.DefaultExt = dialog.DefaultExt;
    shown.InitialDir = dialog.InitialDir;
    shown.FileName = dialog.FileName;
    shown.FileMustExist = dialog.FileMustExist;
    for (;;) {
        const auto answer = desk.NextFileAnswer();
        if (!answer || answer->empty()) {
            shown.Outcome = "cancel";
            desk.AddDialogShown(shown);
            return false;
        }
        std::string name = *answer;
        if (!IsAbsolute(name) && !dialog.InitialDir.empty()) name = dialog.InitialDir + "\\" + name;
        if (!HasExtension(name) && !dialog.DefaultExt.empty()) name += "." + dialog.DefaultExt;
        const std::string full = desk.FullWindowsPath(name);
        std::error_code ec;
        const bool exists = !full.empty() && std::filesystem::exists(desk.MapPath(full), ec);
        bool refused = full.empty() || (dialog.FileMustExist && !exists);
        if (!refused && overwritePrompt && exists) {
            // The real dialog asks with its own message box.
            refused = ShowMessageBox(full + " already exists.\nDo you want to replace it?",
                                     dialog.Title.empty() ? "Save As" : dialog.Title,
                                     MbYesNo | MbIconWarning, 0) != IdYes;
        }
        if (refused) {
            sim::Desktop::DialogShown refusal = shown;
            refusal.Outcome = "refused " + *answer;
            desk.AddDialogShown(refusal);
            continue;
        }
        dialog.FileName = full;
        shown.Outcome = "ok";
        desk.AddDialogShown(shown);
        return true;
    }
}

} // namespace

bool OpenDialog::Execute(WindowHandle) {
    return RunFileDialog(*this, "open", false);
}

bool SaveDialog::Execute(WindowHandle) {
    return RunFileDialog(*this, "save", OverwritePrompt);
}

namespace {
// A picker dialog: logs what it shows, and takes the next answer of its kind
// (none: cancelled).
template <class T>
bool RunPicker(const char* kind, T& value, T sim::Desktop::DialogShown::*shownField,
               std::optional<T> (sim::Desktop::*next)()) {
    auto& desk = sim::Desktop::Current();
    sim::Desktop::DialogShown shown;
    shown.Kind = kind;
    shown.*shownField = value;
    const std::optional<T> answer = (desk.*next)();
    shown.Outcome = answer ? "ok" : "cancel";
    desk.AddDialogShown(std::move(shown));
    if (answer) value = *answer;
    return answer.has_value();
}
} // namespace

bool ColorDialog::Execute(WindowHandle) {
    const bool ok = RunPicker("colour", Color, &sim::Desktop::DialogShown::Colour,
                              &sim::Desktop::NextColourAnswer);
    Color &= 0xFFFFFF;
    return ok;
}

bool FontDialog::Execute(WindowHandle) {
    const bool ok =
        RunPicker("font", Font, &sim::Desktop::DialogShown::Font, &sim::Desktop::NextFontAnswer);
    Font.Style &= 0xF;
    return ok;
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   WindowHandle) {
    auto& desk = sim::Desktop::Current();
    const unsigned buttons = flags & 0xF;
    const int first = (buttons == MbYesNo || buttons == MbYesNoCancel) ? IdYes : IdOk;
    const int result = desk.NextMessageAnswer().value_or(first);
    sim::Desktop::DialogShown shown;
    shown.Kind = "message";
    shown.Caption = caption;
    shown.Text = text;
    shown.Flags = flags;
    shown.Outcome = std::to_string(result);
    desk.AddDialogShown(std::move(shown));
    desk.RunBoxAction();
    return result;
}

} // namespace plat
