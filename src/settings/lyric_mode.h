#pragma once
// The lyric view's three ways of following the song, as the "Mode" setting
// stores them (the index into the dialog's list). A stored value outside the
// list leaves none selected.
namespace cantix {

enum class TLyricMode : int {
    None = -1, // no entry of the list selected
    OneLine = 0,
    LineScrolling = 1,
    SmoothScrolling = 2,
};

} // namespace cantix
