// The popup menu: its handlers, radio groups and first states, the press on
// the text area that opens it, and the commands that belong to the window
// itself (the header item and the "Show" submenu). The about screen's
// commands are in about.cpp.
#include "viewer/form1.h"

namespace cantix {

void TForm1::ConnectMenu() {
    LyricsViewer1.OnClick = [this] { OnHeaderClick(); };
    New1.OnClick = [this] { OnNew(); };
    Open1.OnClick = [this] { OnOpen(); };
    FindOnline1.OnClick = [this] { OnFindOnline(); };
    Configuration1.OnClick = [this] { OnConfigure(); };
    Lyric1.OnClick = [this] { Lyric1Click(); };
    Vis1.OnClick = [this] { Vis1Click(); };
    Windowed1.OnClick = [this] { Windowed1Click(); };
    FullScreen1.OnClick = [this] { FullScreen1Click(); };
    Desktop1.OnClick = [this] { Desktop1Click(); };
    LockDesktop1.OnClick = [this] { LockDesktop1Click(); };
    Settings.Add("Default", [this] { OnSetClick(0); });
    Earlier1.OnClick = [this] { NudgeTiming(1); };
    Later1.OnClick = [this] { NudgeTiming(-1); };
    SaveTiming1.OnClick = [this] { SaveTiming(); };
    Close1.OnClick = [this] { OnClose(); };
    About1.OnClick = [this] { About_Click(); };

    Lyric1.SetRadioGroup(1);
    Vis1.SetRadioGroup(1);
    Windowed1.SetRadioGroup(2);
    FullScreen1.SetRadioGroup(2);
    Desktop1.SetRadioGroup(2);
    Windowed1.SetChecked(true);
    EnableDesktopItems();
    // Until a song's lyric is found there is none to show, and a new one
    // may be made.
    Lyric1.Enabled = false;
    EnableTimingItems();
}

void TForm1::EnableTimingItems() {
    const bool timed = CanNudgeTiming();
    Earlier1.Enabled = timed;
    Later1.Enabled = timed;
    SaveTiming1.Enabled = timed;
}

void TForm1::EnableDesktopItems() {
    LockDesktop1.Enabled = Desktop1.Checked();
    LockDesktop1.SetChecked(Config().DesktopLocked());
}

void TForm1::OnLyricMouseDown(plat::MouseButton button, plat::ShiftState shift, int x, int y) {
    // Exactly one button and nothing else: no key, no other button, not the
    // second press of a double click.
    if (shift != plat::HeldBit(button)) return;
    if (button == plat::MouseButton::Right && State.DisplayMode != dmAbout) {
        // Kept before the menu shows: the header item, chosen in it, reopens
        // the menu from this point.
        PressX = x;
        PressY = y;
        EnableTimingItems();
        EnableDesktopItems();
        PopupMenu1.Popup(Handle(), {Left() + x, Top() + y});
    } else if (button == plat::MouseButton::Left && State.DisplayMode == dmLyric) {
        const int line = LineAtRow(y);
        if (line >= 0) SeekToLine(line);
    } else if (button == plat::MouseButton::Left && State.DisplayMode == dmAbout) {
        LeaveAboutScreen();
    }
}

void TForm1::OnHeaderClick() {
    EnableTimingItems();
    EnableDesktopItems();
    PopupMenu1.Popup(Handle(), {Left() + PressX, Top() + PressY});
}

void TForm1::Lyric1Click() {
    if (Lyric1.Checked()) return;
    Lyric1.SetChecked(true);
    ShowSongViewWith(true);
}

void TForm1::Vis1Click() {
    if (Vis1.Checked()) return;
    Vis1.SetChecked(true);
    ShowSongViewWith(false);
}

void TForm1::ShowSongViewWith(bool showLyric) {
    link_.UpdateSongView(showLyric);
}

void TForm1::OnNew() {
    link_.NewLyric();
}
void TForm1::OnOpen() {
    link_.OpenLyric();
}
void TForm1::OnFindOnline() {
    link_.FindOnline();
}

void TForm1::OnConfigure() {
    link_.Configure();
}

void TForm1::OnSetClick(int position) {
    link_.ApplySet(position + 1);
    AnchorForResize(VisWidth, VisHeight);
    ResizeView(VisWidth, VisHeight);
    ApplySettings();
    link_.UpdateSongView(settings_.ShowLyric());
}

} // namespace cantix
