// The lyric's timing as the user corrects it live: the nudge by the wheel and
// the "Show" submenu, its caption, writing it into the lyric's file, and the
// global output delay.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "viewer/form1.h"

namespace cantix {

namespace {
// A nudge beyond an hour is no correction of a lyric; it is held there, so
// that the sums below stay far inside an int.
constexpr int MaxNudgeMs = 3600 * 1000;

int ClampMs(long long ms) {
    return static_cast<int>(std::clamp<long long>(ms, 0, 1LL << 30));
}
} // namespace

bool TForm1::CanNudgeTiming() const {
    return Config().ExtendedLyrics() && State.DisplayMode == dmLyric &&
           State.CurrentLyric.Lines.Count() > 0;
}

int TForm1::LyricPositionMs(int playbackMs) const {
    if (!Config().ExtendedLyrics()) return playbackMs;
    // Positions before the song's start read as its start: the lyric's keys
    // hold no negative times.
    return ClampMs(static_cast<long long>(playbackMs) + nudge_ - Config().LyricDelay());
}

int TForm1::PlaybackPositionMs(int lyricMs) const {
    if (!Config().ExtendedLyrics()) return lyricMs;
    return ClampMs(static_cast<long long>(lyricMs) - nudge_ + Config().LyricDelay());
}

void TForm1::OnLyricWheel(int delta) {
    if (!CanNudgeTiming()) return;
    // Fine wheels report parts of a notch; they add up to whole notches.
    const long long total = static_cast<long long>(wheelRest_) + delta;
    const int notches = static_cast<int>(total / plat::WheelNotch);
    wheelRest_ = static_cast<int>(total % plat::WheelNotch);
    if (notches != 0) NudgeTiming(notches);
}

void TForm1::NudgeTiming(int steps) {
    if (!CanNudgeTiming()) return;
    const long long next =
        static_cast<long long>(nudge_) + static_cast<long long>(steps) * NudgeStepMs;
    nudge_ = static_cast<int>(std::clamp<long long>(next, -MaxNudgeMs, MaxNudgeMs));
    // The next render places the lines by the new timing.
    State.LastPaintedLine = -1;
    ShowNudgeCaption();
}

std::string TForm1::NudgeCaption() const {
    const int a = std::abs(nudge_);
    return std::string("Timing ") + (nudge_ < 0 ? "-" : "+") + std::to_string(a / 1000) + "." +
           std::to_string(a % 1000 / 100) + " s";
}

void TForm1::ShowNudgeCaption() {
    nudgeShown_ = true;
    UpdateTitle();
    // Started again by every step, so the caption stays while the user turns.
    StartTimer(NudgeCaptionTimer, NudgeCaptionMs, [this] {
        StopTimer(NudgeCaptionTimer);
        nudgeShown_ = false;
        UpdateTitle();
    });
}

void TForm1::DropTimingNudge() {
    nudge_ = 0;
    wheelRest_ = 0;
    if (!nudgeShown_) return;
    StopTimer(NudgeCaptionTimer);
    nudgeShown_ = false;
    UpdateTitle();
}

void TForm1::SaveTiming() {
    if (!CanNudgeTiming()) return;
    const std::string path = State.CurrentLyric.FileName;
    const long long total = static_cast<long long>(State.CurrentLyric.Offset) + nudge_;
    const int offset = static_cast<int>(std::clamp<long long>(total, -MaxNudgeMs, MaxNudgeMs));
    try {
        SaveLyricOffset(path, offset);
    } catch (const plat::IoError& e) {
        // The file is as it was; the nudge stays, so nothing the user did
        // is lost and the save can be tried again.
        plat::ShowErrorBox("The timing could not be saved to " + path + ": " + e.what());
        return;
    }
    try {
        // The file now holds the timing shown: read back, the lines stand
        // where they stood, without a nudge.
        link_.ReloadLyric();
        nudge_ = 0;
        wheelRest_ = 0;
    } catch (const plat::IoError& e) {
        // Saved, yet not read back: the lines read before and the nudge
        // still show the saved timing.
        plat::ShowErrorBox("The timing was saved to " + path +
                           " but could not be read back: " + e.what());
        return;
    }
    State.LastPaintedLine = -1;
    MeasureLyric();
    ShowNudgeCaption();
}

} // namespace cantix
