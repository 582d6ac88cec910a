// Implements: the common dialogs over comdlg32 (GetOpenFileNameA,
// GetSaveFileNameA, ChooseColorA, ChooseFontA) and message boxes
// (MessageBoxA). File dialogs never change the current directory
// (OFN_NOCHANGEDIR), because the lyric lookup searches it first.
// Not yet: multiple selection, hooks and templates.
#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/dialogs.h"
#include "platform/win32/gdi.h"

namespace plat {

namespace {

// Names up to the longest path Windows file dialogs hand back.
constexpr DWORD NameBuffer = 32768;

bool RunFileDialog(FileDialog& dialog, WindowHandle owner, bool save, bool overwritePrompt) {
    const std::string filter = FilterForWindows(dialog.Filter);
    std::vector<char> name(NameBuffer, '\0');
    std::copy_n(dialog.FileName.begin(), std::min<size_t>(dialog.FileName.size(), NameBuffer - 1),
                name.begin());
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = reinterpret_cast<HWND>(owner);
    ofn.lpstrFilter = dialog.Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(std::max(dialog.FilterIndex, 1));
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = NameBuffer;
    ofn.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : dialog.InitialDir.c_str();
    ofn.lpstrTitle = dialog.Title.empty() ? nullptr : dialog.Title.c_str();
    ofn.lpstrDefExt = dialog.DefaultExt.empty() ? nullptr : dialog.DefaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLESIZING |
                (dialog.FileMustExist ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0) |
                (overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
    const BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok) return false;
    dialog.FileName = name.data();
    dialog.FilterIndex = static_cast<int>(ofn.nFilterIndex);
    return true;
}

} // namespace

bool OpenDialog::Execute(WindowHandle owner) {
    return RunFileDialog(*this, owner, false, false);
}

bool SaveDialog::Execute(WindowHandle owner) {
    return RunFileDialog(*this, owner, true, OverwritePrompt);
}

bool ColorDialog::Execute(WindowHandle owner) {
    // The custom colours live as long as the dialog object's program, as a
    // class library's colour dialog keeps them.
    static COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = reinterpret_cast<HWND>(owner);
    cc.rgbResult = Color & 0xFFFFFF;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_ANYCOLOR;
    if (!ChooseColorA(&cc)) return false;
    Color = cc.rgbResult & 0xFFFFFF;
    return true;
}

bool FontDialog::Execute(WindowHandle owner) {
    const int dpi = win32::ScreenDpi();
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(Font.Size, dpi, 72);
    lf.lfWeight = (Font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (Font.Style & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (Font.Style & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (Font.Style & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, Font.Name.c_str(), LF_FACESIZE);
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = reinterpret_cast<HWND>(owner);
    cf.lpLogFont = &lf;
    cf.rgbColors = Font.FontColor & 0xFFFFFF;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontA(&cf)) return false;
    Font.Name = lf.lfFaceName;
    // iPointSize is in tenths of a point; the height is the fallback.
    Font.Size = cf.iPointSize > 0 ? (cf.iPointSize + 5) / 10
                                  : MulDiv(std::abs(static_cast<int>(lf.lfHeight)), 72, dpi);
    Font.FontColor = cf.rgbColors & 0xFFFFFF;
    Font.Style = (lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) |
                 (lf.lfUnderline ? fsUnderline : 0) | (lf.lfStrikeOut ? fsStrikeOut : 0);
    return true;
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   WindowHandle owner) {
    return MessageBoxA(reinterpret_cast<HWND>(owner), text.c_str(), caption.c_str(), flags);
}

} // namespace plat
