// The 100 ms poll timer and the one decision between lyric and visualisation.
#include "host/host_messages.h"
#include "host/plugin.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace cantix {

void Plugin::PollTimerTick() {
    const plat::WindowHandle host = State.WinampWindow;
    // 1. What the host plays and where its skin lives.
    const int index = hostmsg::PlaylistIndex(host);
    const std::string file = hostmsg::PlaylistFile(host, index);
    const std::string title = hostmsg::PlaylistTitle(host, index);
    hostmsg::ReadSkinDirectory(host, State.SkinDirectory);

    // 2. A skin pack's bitmap is taken over when it newly comes into use.
    const std::string skinDir(State.SkinDirectory.data());
    const std::string bitmap = skinDir + "\\cantix.bmp";
    const bool packExists = plat::FileExists(bitmap);
    const std::string skin = packExists ? bitmap : "Default";
    if (State.CurrentSkin != skin) {
        State.CurrentSkin = skin;
        if (packExists)
            Form1->LoadSkin(bitmap);
        else
            Form1->UseDefaultSkin();
        Form1->DrawAllPieces(false);
        Form1->LayoutChrome();
        Form1->UpdateTitle();
    }

    // 3. The title bar shows whether the viewer has the keyboard focus.
    const bool focus = Form1->HasFocus();
    if (focus != Form1->Focused) {
        for (int i = 1; i <= 7; ++i)
            Form1->DrawPiece(i, focus);
        Form1->Focused = focus;
        Form1->UpdateTitle();
    }

    // 4. A new file name is a song change; a new title alone is not.
    if (file != State.CurrentSongFile) {
        State.CurrentSongFile = file;
        State.CurrentSongTitle = title;
        UpdateSongView();
        State.WaveSpread = 1.0;
    }

    // 5. A docked, windowed viewer follows the host window's top-left corner.
    const plat::Rect r = plat::WindowRect(host);
    if ((r.Left != State.WinampRect.Left || r.Top != State.WinampRect.Top) && Form1->Docked &&
        Form1->Windowed1.Checked) {
        Form1->SetBounds(Form1->Left() + r.Left - State.WinampRect.Left,
                         Form1->Top() + r.Top - State.WinampRect.Top, Form1->Width(),
                         Form1->Height());
        State.WinampRect = r;
    }

    // 6. The sun's waves fade in and out with playback, in visualisation only.
    if (State.DisplayMode != dmVisualization) return;
    const int playState = hostmsg::PlayState(host);
    if (playState > 0 && State.LastPlayState == 0) {
        State.WavesFadingIn = true;
        State.WavesFadingOut = false;
        State.HiddenWaves = ConfigForm->Waves();
    }
    if (playState == 0 && State.LastPlayState > 0) {
        State.WavesFadingOut = true;
        State.WavesFadingIn = false;
    }
    if (State.WavesFadingOut) {
        Form1->DarkenScreen(12);
        Form1->RepaintImage11();
        ++State.HiddenWaves;
        if (State.HiddenWaves >= 32) State.WavesFadingOut = false;
    }
    if (State.WavesFadingIn) {
        --State.HiddenWaves;
        if (State.HiddenWaves <= 0) State.WavesFadingIn = false;
    }
    State.LastPlayState = playState;
}

bool Plugin::FindLyricFile() {
    return cantix::FindLyricFile(State.CurrentSongFile, State.CurrentSongTitle,
                                 ConfigForm->LyricsPath(), State.LyricBasePath, State.LyricBaseName,
                                 State.CurrentLyric);
}

void Plugin::ReadLyricFile() {
    cantix::ReadLyricFile(State.CurrentLyric);
}

void Plugin::UpdateSongView() {
    if (State.DisplayMode == dmAbout) Form1->OnMouseDown(false, 0, 0);
    bool found = FindLyricFile();
    bool show = found && ConfigForm->ShowLyric();
    if (show) {
        // A lyric that exists but cannot be read is reported once; the song
        // is then shown as if it had none.
        try {
            ReadLyricFile();
        } catch (const plat::IoError& e) {
            plat::ShowErrorBox(e.what());
            found = show = false;
        }
    }
    Form1->File1.Enabled = !found;
    Form1->Lyric1.Enabled = found;
    if (show) {
        State.LastPaintedLine = -1;
        Form1->SetDisplayMode(dmLyric);
        Form1->SetWindowColor(ConfigForm->Shape2Color());
    } else {
        Form1->SetDisplayMode(dmVisualization);
        Form1->ApplySettings();
    }
    Form1->RestoreModeSize();
    Form1->RepaintView();
    Form1->Show();
}

} // namespace cantix
