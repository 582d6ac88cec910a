#pragma once
// The one Plugin object: owns the three forms and all shared state, from
// library start to library unload. The exported entry points reach it.
#include <memory>
#include <string>

#include "core/plugin_state.h"
#include "editor/edit_form.h"
#include "editor/lyric_maker.h"
#include "host/module_record.h"
#include "host/plugin_links.h"
#include "online/auto_lookup.h"
#include "online/find_form.h"
#include "platform/latest_value.h"
#include "settings/config_form.h"
#include "settings/plugin_ini.h"
#include "viewer/form1.h"

namespace cantix {

class Plugin {
public:
    // Library start: the forms are created viewer, dialog, editor, in order.
    Plugin();
    ~Plugin();

    PluginState State;
    // The live settings: made before the forms that read them, gone after.
    TSettings Settings;
    // What the viewer and the dialogs ask of the plug-in; made before the
    // forms and gone after them.
    PluginViewerLink ViewerLink{*this};
    PluginConfigLink ConfigLink{*this};
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TConfigForm> ConfigForm;
    std::unique_ptr<TEditForm> EditForm;
    // Making a lyric: the editor's commands and time tagging, reaching the
    // viewer and the host through the link.
    PluginEditorLink EditorLink{*this};
    std::unique_ptr<TLyricMaker> Maker;
    // Lyrics from the internet: the automatic lookup and the Find Online
    // dialog (made when first chosen), made last and gone first.
    PluginOnlineLink OnlineLink{*this};
    std::unique_ptr<TOnlineLookup> Online;
    std::unique_ptr<TLyricFinder> Finder;

    int Init(PluginModule& module);
    void Quit(PluginModule& module);
    void Config(PluginModule& module);
    // On the viewer's thread Render draws the frame at once. From any other
    // thread it only hands the call's sound data over and posts the frame
    // to the viewer's thread, which then asks the host for the position and
    // paints; it never waits and reads nothing the viewer's thread changes.
    int Render(PluginModule& module);
    // The viewer's "Configuration ..." command.
    void OnConfigure();
    // The viewer's File -> Find Online ... command: the dialog, made when
    // first chosen.
    void OnFindOnline();

    // The poll timer's procedure: its six steps in order.
    void PollTimerTick();
    void UpdateSongView();
    // The same decision as if ShowLyric were showLyric.
    void UpdateSongView(bool showLyric);
    // The lookup and the read, extended while the ExtendedLyrics setting is on.
    bool FindLyricFile();
    void ReadLyricFile();
    // The shown lyric read again from its file, replacing it only once the
    // read succeeded (plat::IoError otherwise).
    void ReloadLyric();

    // The one operation that asks the host for a latency and delay: those of
    // the current Performance setting, written into the module record.
    void SetHostLatency();

    // The viewer's message that shows the editor while playback pauses.
    static constexpr unsigned EditorMessage = TForm1::EditorMessage;
    // A frame a render call of another thread posted: drawn from the latest
    // sound handed over.
    void RenderPosted();

private:
    // One render frame on the viewer's thread, from the given sound data.
    void RenderFrame(const SoundView& sound);
    // The latest sound data handed over by Render calls of other threads.
    plat::LatestValue<SoundFrame> handedOver_;

    // Poll timer steps 1, 4 and 6.
    struct PlaylistEntry {
        std::string File, Title;
    };
    PlaylistEntry QueryHost();
    PlaylistEntry PlayingEntry() const;
    void FollowSongChange(const PlaylistEntry& entry);
    // The song view of UpdateSongView, once; true when it showed an error box.
    bool ShowSongView(bool showLyric);
    void FadeWaves();
    LyricOptions LyricReading() const;
    // Whether the file FindLyricFile found holds a timed line, read aside so
    // that CurrentLyric is not touched.
    bool FoundLyricHasTimedLine() const;
    // Locates plugin.ini beside the module's library (PluginDirectory,
    // PluginIniPath) and names the module's section in it.
    PluginIni LocateIni(const PluginModule& module);

    // A modal box (the error box of a lyric that cannot be read) runs the
    // thread's messages, the poll timer's among them. A tick or a song view
    // that comes while one is under way does not run inside it: the tick is
    // dropped, the view (with its ShowLyric) is redone when the running one
    // ends.
    bool ticking_ = false;
    bool viewing_ = false;
    bool redoView_ = false;
    bool redoShowLyric_ = false;
};

// The static records the host reads.
PluginHeader& Header();
PluginModule& Module();
PluginModule* ModuleByIndex(int index);

// Library start and unload; tests run them around each case.
void LibraryStart();
void LibraryUnload();
// The live instance, or null outside start..unload.
Plugin* Instance();

} // namespace cantix

extern "C" cantix::PluginHeader* CANTIX_CDECL winampVisGetHeader();
