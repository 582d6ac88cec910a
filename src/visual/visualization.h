#pragma once
// The visualisation: its surfaces (the background that sun and stars draw on,
// the bar and trail layers of the spectrum), the parameters derived from the
// settings, and the frame. The viewer owns one TVisualization and hands it
// the picture of its text area to draw into; the visualisation knows nothing
// of the viewer, the host or the settings store.
//
// A frame runs the stars, the sun and the spectrum as the settings ask, then
// fades the trails, composes the picture and darkens the background. Those
// last three run as one pass over memory, and only over the parts of the
// surfaces that can hold anything: the surfaces are split into tiles, and a
// tile where nothing was drawn for long enough is black in every surface and
// is skipped. The picture must then be written by nobody else between frames
// (see InvalidateScreen).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/types.h"
#include "visual/sound_view.h"
#include "visual/vis_layer.h"
#include "visual/vis_passes.h"
#include "visual/vis_settings.h"

namespace cantix {

// A colour's three bytes, kept apart.
struct Bgr {
    int Blue = 0;
    int Green = 0;
    int Red = 0;
    bool operator==(const Bgr&) const = default;
};
Bgr BytesOf(plat::Color color);

// The values that ApplyVisSettings derives from the settings.
struct VisParameters {
    Bgr SunInnerColor;
    Bgr SunOuterColor;
    int SunPoints = 200;
    double SunThreshold = 5.0;
    int SunWaveCount = 13;
    double SunScale = 1.0;
    Bgr SpecInnerColor;
    Bgr SpecOuterColor;
    double SpecScale = 1.0;
    int SpecShadeRows = 30; // a bar's rows that shade from inner to outer colour
    int SpecFadeStep = 10;
};

// Where ring position p of the spectrum stands this frame.
struct RingSpot {
    int X = 0;
    int Y = 0;
    bool Near = false;
    double Cos = 0; // of the spot's angle, which also scales its bar
};

class TVisualization {
public:
    static constexpr int SunHistoryRows = 30;
    static constexpr int SunBaseRadius = 10;
    static constexpr int BackgroundFade = 16;
    static constexpr int ScreenFade = 12;
    static constexpr int MaxSpecBins = 575;

    // How the per-pixel work of a frame is done: the plain passes over whole
    // surfaces; the fused kernels over whole surfaces; or the fused kernels
    // over the tiles that can hold anything. All three give the same pixels.
    enum class PassMode { Plain, Fused, Tracked };

    TVisualization();

    // Rebuilds every surface, black and zero, at width x height, and sets
    // SpecRadius and SpecBins. The spectrum's peaks and angle and the sun's
    // history carry over.
    void CreateVisSurfaces(int width, int height);
    // Derives the parameters; clears both spectrum layers when ShowSpec is off.
    void ApplyVisSettings(const VisSettings& settings);
    // One frame into screen, which should have the surfaces' size (where it
    // has not, the plain passes run over the common part). The caller shows
    // the picture once this returns; the background's darkening, which the
    // frame does last, touches only the background. Reads only the live
    // values of settings: Activity, SpecSpeed, StarsColor and the Show flags.
    void DrawVisFrame(const SoundView& sound, const VisSettings& settings, plat::Bitmap24& screen);
    // Lowers every byte of screen, over the surfaces' size, by amount (a
    // fade-out tick uses ScreenFade); the caller repaints the picture.
    void DarkenScreen(plat::Bitmap24& screen, int amount);
    // Tells the visualisation that something else drew into the picture, so
    // that the next frame rewrites all of it. Creating the surfaces and
    // applying the settings do this too.
    void InvalidateScreen() { screenKnown_ = false; }

    // The oldest sun rings left undrawn: the poll timer's wave fade moves it
    // (Waves when playback starts, down to 0, then up to 32 after a stop).
    int HiddenWaves() const { return hiddenWaves_; }
    void SetHiddenWaves(int waves) { hiddenWaves_ = waves; }
    // How far apart the sun rings stand, in pixels per frame of age; set to
    // 1.0 at every change of song.
    double WaveSpread() const { return waveSpread_; }
    void SetWaveSpread(double spread) { waveSpread_ = spread; }

    // --- the surfaces and state, for the viewer's repaint and for tests ------
    const plat::Bitmap24& VisBackground() const { return background_; }
    // Drawing on the background from outside goes through this one, which
    // makes the coming frames treat all of the background as possibly lit.
    plat::Bitmap24& VisBackground();
    const TVisLayer& BarLayer() const { return bars_; }
    const TVisLayer& TrailLayer() const { return trails_; }
    const VisParameters& Parameters() const { return params_; }
    int SpecRadius() const { return specRadius_; }
    int SpecBins() const { return specBins_; }
    double SpecAngle() const { return specAngle_; }
    int SpecPeak(int position) const { return specPeaks_[position]; }
    int StarsLastSum() const { return starsLastSum_; }
    // Random positions tried by the last stars pass (0 when it drew none).
    int LastStarAttempts() const { return lastStarAttempts_; }
    int SunHistoryIndex() const { return sunHistoryIndex_; }
    int SunHistoryAt(int row, int k) const { return sunHistory_[row][k]; }
    RingSpot RingPosition(int position) const;

    // Where the stars take the time of day that seeds them: the platform's
    // clock unless a test gives another.
    using TimeSource = std::uint32_t (*)() noexcept;
    void SetTimeSource(TimeSource source) { timeSource_ = source; }

    PassMode Mode() const { return mode_; }
    void SetPassMode(PassMode mode) { mode_ = mode; }
    const PassKernels& Kernels() const { return *kernels_; }
    void SetKernelLevel(KernelLevel level) { kernels_ = &KernelsFor(level); }

    // The single operations of a frame, as DrawVisFrame runs them.
    void DrawStars(const SoundView& sound, plat::Color starsColor);
    void DrawSun(const SoundView& sound, int activity);
    void DrawSpectrum(const SoundView& sound, int specSpeed);
    void DrawBar(bool trailLayer, int topByte, Bgr outer, Bgr inner, int height, int y, int x);

private:
    static constexpr int TileWidth = 16;
    static constexpr int TileHeight = 4;
    // Idle tiles between live ones that the full pass takes in rather than
    // splitting its run: on an idle tile it writes black and changes no
    // layer, which is what the walk would make of it anyway.
    static constexpr int BridgedTiles = 2;

    void MarkBackground(int left, int top, int right, int bottom);
    void MarkColumn(std::vector<std::uint8_t>& tiles, std::uint8_t level, int x, int top,
                    int bottom);
    // The tile rows First .. Last of one tile column that MarkColumn last
    // raised to Level in each set of tiles (trails, front flags, bars), as
    // long as nothing lowered a tile since; forgotten wherever one is.
    struct ColumnMark {
        int Column = -1;
        std::uint8_t Level = 0;
        int First = 0;
        int Last = -1;
    };
    std::array<ColumnMark, 3> columnMarks_{};
    void ForgetColumnMarks();
    void ClearBars();
    void ClearLayers();
    void ComposePlain(plat::Bitmap24& screen, int fadeStep);
    void ComposeTiles(plat::Bitmap24& screen, int fadeStep, bool everyTile);
    void AgeTiles(int fadeStep);

    plat::Bitmap24 background_;
    TVisLayer bars_;
    TVisLayer trails_;
    VisParameters params_;
    int specRadius_ = 0;
    int specBins_ = 0;

    std::array<std::array<int, SoundSamples>, SunHistoryRows> sunHistory_{};
    int sunHistoryIndex_ = 0;
    double waveSpread_ = 1.0;
    int hiddenWaves_ = 0;
    std::vector<plat::Point> sunPoints_; // reserved once, so a frame allocates nothing
    // The sine and cosine of each outline point's angle, 2 pi k / n, worked
    // out when the point count changes (the settings are applied), with the
    // same expressions a frame would use: every ring of every frame reuses
    // them.
    std::array<double, SoundSamples> sunSin_{};
    std::array<double, SoundSamples> sunCos_{};
    int sunAnglesFor_ = 0;
    void PrepareSunAngles(int n);
    // The colours of a bar's shaded rows (top byte 0) in the applied spectrum
    // colours, worked out when the settings are applied rather than per row
    // of every bar.
    std::vector<std::uint32_t> barShades_;
    void PrepareBarShades();

    std::array<int, SoundSamples> specPeaks_{};
    double specAngle_ = 0.0;
    int starsLastSum_ = 1000;
    int lastStarAttempts_ = 0;
    plat::Random random_;
    TimeSource timeSource_;

    // Per tile: an upper bound of the background's bytes, an upper bound of
    // the trails' opacities, whether bars were drawn since the bar layer was
    // last cleared there, and whether the picture may be lit there.
    int tilesX_ = 0;
    int tilesY_ = 0;
    std::vector<std::uint8_t> tileBackground_;
    std::vector<std::uint8_t> tileTrail_;
    std::vector<std::uint8_t> tileBars_;
    std::vector<std::uint8_t> tileScreen_;
    // Per tile: whether a trail word in front was drawn there since the trail
    // layer was cleared. Spent trail words keep their front flag, which dims
    // the background under them; a tile without any shows its background
    // as it is once its trails are spent and it has no bars.
    std::vector<std::uint8_t> tileFront_;
    // One tile row's kinds of tile, worked out before the row's walk: sets
    // of its tiles, one bit each.
    std::vector<std::uint64_t> kinds_;
    bool TileKinds(std::size_t base);
    // A row of zero bar words, read where no bar was drawn.
    std::vector<std::uint32_t> noBars_;
    bool screenKnown_ = false;
    const std::uint8_t* lastScreen_ = nullptr;

    PassMode mode_ = PassMode::Tracked;
    const PassKernels* kernels_;
};

} // namespace cantix
