// The common dialogs and message boxes on Win32: the real comdlg32 dialogs and
// MessageBoxA, shown and answered with the keyboard, and what they hand back.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "win32/input.h"

namespace {

// Steps run on thread timer ticks while a dialog's own modal loop runs; each
// first brings the dialog forward. A dialog still open after the steps is
// cancelled, so a failing test ends instead of hanging.
struct DialogScript {
    // Each step gets the dialog found at its own tick, which may be a message box that has opened
    // over the first dialog.
    std::vector<std::function<void(HWND dialog)>> Steps;
    size_t Next = 0;
    // Counts ticks that find a dialog open after the last step. Beyond 30 of them, about 4.5
    // seconds at 150 ms, Tick cancels the dialog.
    int IdleTicks = 0;
};
// A thread timer's callback gets no user data, so the running script is reached through this
// pointer. It is null outside WithScript.
DialogScript* script = nullptr;

// "#32770" is the system's window class for dialogs, and message boxes have it too. Returning
// FALSE stops the enumeration at the first visible match.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM out) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND OpenDialogWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The dialog's modal loop dispatches the timer messages, so this runs on the test's own thread. A
// tick that finds no dialog uses up no step, so a slow opening only delays the script.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!script) return;
    const HWND dialog = OpenDialogWindow();
    if (!dialog) return;
    if (script->Next < script->Steps.size()) {
        SetForegroundWindow(dialog);
        // Next moves on before the step is called, so a tick arriving while the step runs could
        // not start it again.
        script->Steps[script->Next++](dialog);
    } else if (++script->IdleTicks > 30) {
        // Posted rather than sent, so the callback returns before the dialog handles the command.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// Runs a blocking dialog call while the timer feeds it the steps, and returns the call's result.
// The script lives on this stack frame, so the timer is stopped and the pointer cleared before it
// goes.
template <class Run> auto WithScript(std::vector<std::function<void(HWND)>> steps, Run run) {
    DialogScript s{std::move(steps)};
    script = &s;
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &Tick);
    auto result = run();
    KillTimer(nullptr, timer);
    script = nullptr;
    // Catches a dialog that closed early, which would leave later steps unused.
    EXPECT_EQ(s.Next, s.Steps.size()) << "every step ran";
    return result;
}

// The process id keeps parallel runs apart. Tests of one process share the folder; on later calls
// it exists already and CreateDirectoryA just fails.
std::string TempFolder() {
    char buffer[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, buffer);
    std::string dir =
        std::string(buffer) + "cantix-dialogs-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// Windows file names ignore case, and a dialog may hand back another spelling than the one typed.
bool SameName(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
           CSTR_EQUAL;
}

std::string CurrentDir() {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    return buffer;
}

// The texts of a dialog's static controls, joined.
std::string StaticTexts(HWND dialog) {
    // Passing the last window found makes FindWindowExA continue after it, so the loop visits each
    // direct child of the class once.
    std::string all;
    for (HWND s = FindWindowExA(dialog, nullptr, "Static", nullptr); s;
         s = FindWindowExA(dialog, s, "Static", nullptr)) {
        char buffer[256] = {};
        GetWindowTextA(s, buffer, sizeof buffer);
        all += buffer;
        all += "|";
    }
    return all;
}

TEST(CommonDialogs, OpenTakesATypedNameWithTheDefaultExtension) {
    const std::string dir = TempFolder();
    std::ofstream(dir + "\\song.txt") << "x";
    // A file dialog can change the process's current directory while the user browses, so it is
    // noted for comparison afterwards.
    const std::string before = CurrentDir();
    plat::OpenDialog dialog;
    dialog.Title = "Pick a lyric";
    dialog.Filter = "Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*";
    dialog.DefaultExt = "txt";
    dialog.InitialDir = dir;
    std::string title;
    // Typing and Enter are separate steps, so the dialog has handled the text by the time it is
    // confirmed. The name is typed without its extension, which DefaultExt has to supply.
    const bool ok = WithScript({[&](HWND d) {
                                    char buffer[64] = {};
                                    GetWindowTextA(d, buffer, sizeof buffer);
                                    title = buffer;
                                    test::SendText("song");
                                },
                                [](HWND) { test::SendKeys({{VK_RETURN}}); }},
                               [&] { return dialog.Execute(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(title, "Pick a lyric");
    EXPECT_TRUE(SameName(dialog.FileName, dir + "\\song.txt")) << dialog.FileName;
    EXPECT_EQ(CurrentDir(), before) << "the current directory stays";
    DeleteFileA((dir + "\\song.txt").c_str());
}

TEST(CommonDialogs, AFileThatMustExistIsRefusedByTheDialog) {
    const std::string dir = TempFolder();
    plat::OpenDialog dialog;
    dialog.InitialDir = dir;
    dialog.FileMustExist = true;
    std::string refusal;
    // Enter on the missing name raises a message box over the file dialog. The third step
    // therefore receives that box, reads and closes it, and the fourth cancels the file dialog
    // itself.
    const bool ok = WithScript({[](HWND) { test::SendText("nothing.txt"); },
                                [](HWND) { test::SendKeys({{VK_RETURN}}); },
                                [&](HWND d) {
                                    // The dialog's own message box is up.
                                    refusal = StaticTexts(d);
                                    test::SendKeys({{VK_RETURN}});
                                },
                                [](HWND) { test::SendKeys({{VK_ESCAPE}}); }},
                               [&] { return dialog.Execute(); });
    EXPECT_FALSE(ok);
    // Looks for one word only, as the full message can differ between Windows and Wine.
    EXPECT_NE(refusal.find("exist"), std::string::npos) << refusal;
}

TEST(CommonDialogs, EscapeCancelsAFileDialogAndKeepsTheName) {
    plat::SaveDialog dialog;
    dialog.FileName = "kept.lrc";
    const bool ok =
        WithScript({[](HWND) { test::SendKeys({{VK_ESCAPE}}); }}, [&] { return dialog.Execute(); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialog.FileName, "kept.lrc");
}

TEST(CommonDialogs, SaveAppendsTheDefaultExtension) {
    const std::string dir = TempFolder();
    plat::SaveDialog dialog;
    dialog.DefaultExt = "lrc";
    dialog.InitialDir = dir;
    // The dialog only returns a name and creates no file, so a later run meets no question about
    // overwriting.
    const bool ok = WithScript(
        {[](HWND) { test::SendText("fresh"); }, [](HWND) { test::SendKeys({{VK_RETURN}}); }},
        [&] { return dialog.Execute(); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(SameName(dialog.FileName, dir + "\\fresh.lrc")) << dialog.FileName;
}

TEST(CommonDialogs, ColourDialogOpensOnItsColourAndHandsItBack) {
    plat::ColorDialog dialog;
    dialog.Color = plat::Rgb(12, 34, 56);
    // Enter confirms the colour untouched, so it comes back equal only if it survives the way into
    // the dialog and out again.
    EXPECT_TRUE(WithScript({[](HWND) { test::SendKeys({{VK_RETURN}}); }},
                           [&] { return dialog.Execute(); }));
    EXPECT_EQ(dialog.Color, plat::Rgb(12, 34, 56));
    dialog.Color = plat::Rgb(1, 2, 3);
    EXPECT_FALSE(WithScript({[](HWND) { test::SendKeys({{VK_ESCAPE}}); }},
                            [&] { return dialog.Execute(); }));
    EXPECT_EQ(dialog.Color, plat::Rgb(1, 2, 3));
}

TEST(CommonDialogs, FontDialogRoundTripsNameSizeColourAndStyle) {
    plat::FontDialog dialog;
    // A face the font dialog lists (Wine lists the fonts its prefix has).
    const plat::FontSpec font{"Times New Roman", 14, plat::Rgb(255, 0, 0),
                              plat::fsBold | plat::fsUnderline | plat::fsStrikeOut};
    dialog.Font = font;
    EXPECT_TRUE(WithScript({[](HWND) { test::SendKeys({{VK_RETURN}}); }},
                           [&] { return dialog.Execute(); }));
    EXPECT_EQ(dialog.Font.Name, font.Name);
    EXPECT_EQ(dialog.Font.Size, font.Size);
    EXPECT_EQ(dialog.Font.FontColor, font.FontColor);
    // Compares the whole style mask, so a style bit that was not asked for fails as well as a lost
    // one.
    EXPECT_EQ(dialog.Font.Style, font.Style);
}

TEST(CommonDialogs, MessageBoxesReturnThePressedButton) {
    struct Case {
        unsigned flags;
        std::vector<test::Key> keys;
        int result;
    };
    // A message box takes a button's underlined letter without Alt. Escape works in the last case
    // because that box has a Cancel button; a plain yes/no box ignores it.
    const Case cases[] = {
        {plat::MbOk | plat::MbIconError | plat::MbTaskModal, {{VK_RETURN}}, plat::IdOk},
        {plat::MbYesNo | plat::MbIconQuestion, {{'N'}}, plat::IdNo},
        {plat::MbYesNo, {{'Y'}}, plat::IdYes},
        {plat::MbYesNoCancel, {{VK_ESCAPE}}, plat::IdCancel},
    };
    for (const auto& c : cases) {
        std::string caption, text;
        const int result = WithScript(
            {[&](HWND d) {
                // The caption is read before the keys are sent, since they close the box.
                char buffer[128] = {};
                GetWindowTextA(d, buffer, sizeof buffer);
                caption = buffer;
                test::SendKeys(c.keys);
            }},
            [&] { return plat::ShowMessageBox("Store the set?", "Cantix test", c.flags); });
        EXPECT_EQ(result, c.result) << c.flags;
        EXPECT_EQ(caption, "Cantix test");
    }
}

} // namespace
