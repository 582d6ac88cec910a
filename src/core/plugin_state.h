#pragma once
// The plug-in's shared state: the globals that several subsystems read and
// write, under their given names. One instance lives in the Plugin object
// (host/plugin.h) from library start to unload; nothing else is global. It
// holds values only: the forms and the module record are handed to whoever
// needs them, never reached through here.
#include <array>
#include <cstdint>
#include <string>

#include "lyric/lyric.h"
#include "platform/types.h"

namespace cantix {

enum TDisplayMode : std::uint8_t {
    dmNone = 0, // nothing shown yet: from library start to the first song
    dmLyric = 1,
    dmVisualization = 2,
    dmTimeTagging = 3,
    dmAbout = 4,
};

struct PluginState {
    // What the viewer shows and where the lyric stands. The viewer sets the
    // mode and follows the song (CurrentLine, ScrollOffset, LastPaintedLine)
    // in the lyric view; while tagging, the lyric maker moves CurrentLine
    // through the lines it tags. The lyric is read by the host's lookup and
    // tagged by the lyric maker.
    TDisplayMode DisplayMode = dmNone;
    TLyric CurrentLyric;
    int CurrentLine = -1;     // -1 before the first line; while tagging, the next line to tag
    int ScrollOffset = 0;     // pixels the lyric is lifted within the current line
    int LastPaintedLine = -1; // line position of the last line-mode repaint

    // The host: its window (the host's), that window's rectangle as the
    // viewer last read it for docking, and whether the plug-in runs.
    plat::WindowHandle WinampWindow = 0;
    plat::Rect WinampRect;
    bool PluginActive = false;

    // The poll timer's view of the host, written by the host; the skin in
    // use, by the viewer.
    std::string CurrentSongFile = "None";
    std::string CurrentSongTitle;
    std::array<char, 261> SkinDirectory{}; // zero-terminated, refilled by the host every tick
    std::string CurrentSkin;

    // Lyric file names of the current song: found by the host's lookup, or
    // named by the lyric maker for a new lyric.
    std::string LyricBasePath;
    std::string LyricBaseName;

    // Where plugin.ini lives, found by the host.
    std::string PluginDirectory;
    std::string PluginIniPath;
};

} // namespace cantix
