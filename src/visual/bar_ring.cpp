// The spectrum ring with its trails, and the stars.
#include <algorithm>
#include <cmath>

#include "visual/vis_math.h"
#include "visual/visualization.h"

namespace cantix {

// Draws a flattened, turning ring of spectrum bars with trails, and scatters stars when the sound
// swells. DrawSpectrum places each bin with RingPosition and hands the heights to DrawBar, which
// writes columns into trails_ or bars_ and marks what it touched. Trails must be drawn before the
// bars, because they read the peaks in specPeaks_ that the bar loop then overwrites. DrawStars
// writes straight into background_ and compares the sound with the sum its previous call left.
RingSpot TVisualization::RingPosition(int position) const {
    const int r = specRadius_;
    // One position is one pixel of arc, 360 / (2 pi r) degrees: with r = 100 about 0.57, so 100
    // bins span about 57 degrees.
    const double theta = position * (360 / (r * 2 * Pi)) + specAngle_;
    const double radians = theta * Pi / 180;
    RingSpot spot;
    spot.Cos = std::cos(radians);
    spot.X = bars_.Width / 2 - RoundHalfEven(std::sin(radians) * r);
    spot.Y = RoundHalfEven(spot.Cos * r * 0.3) + bars_.Height / 2;
    // The ring spans less than a turn, so one subtraction brings the angle
    // below 360.
    const double reduced = theta >= 360 ? theta - 360 : theta;
    spot.Near = reduced <= 90 || reduced >= 270;
    return spot;
}

void TVisualization::DrawSpectrum(const SoundView& sound, int specSpeed) {
    ClearBars();
    const int m = specBins_;
    if (m > 0) {
        // The angle stays for the frame: each spot is worked out once.
        std::array<RingSpot, MaxSpecBins> spots;
        for (int o = 0; o < m; ++o)
            spots[o] = RingPosition(o);
        // Trail heights from the peaks the previous frame left: envelopes
        // that follow rising peaks and slope down by 1 per position after one.
        std::array<int, MaxSpecBins> fromLeft;
        std::array<int, MaxSpecBins> fromRight;
        const std::array<int, SoundSamples>& p = specPeaks_;
        fromLeft[0] = p[0];
        // Peaks 0, 10, 4, 6 give 0, 10, 9, 6 from the left and 9, 10, 5, 6 from the right;
        // position 2 then gets a trail of (9 + 5) / 2 = 7 over its peak of 4.
        for (int j = 1; j < m; ++j)
            fromLeft[j] = p[j] < p[j - 1] ? fromLeft[j - 1] - 1 : std::max(p[j], 0);
        fromRight[m - 1] = p[m - 1];
        for (int j = m - 2; j >= 0; --j)
            fromRight[j] = p[j] < p[j + 1] ? fromRight[j + 1] - 1 : std::max(p[j], 0);
        for (int h = 1; h <= m - 2; ++h) {
            const RingSpot& spot = spots[h];
            DrawBar(true, spot.Near ? 191 : 63, params_.SpecOuterColor, params_.SpecInnerColor,
                    (fromLeft[h] + fromRight[h]) / 2, spot.Y, spot.X);
        }

        const int half = m / 2;
        // Lifts the middle of the ring: with m = 200 the weight is 0.2 at position 0 and 0.3 at
        // position 100.
        const double c0 = half * half * 0.00001;
        for (int o = 0; o < m; ++o) {
            const RingSpot& spot = spots[o];
            const double f = (spot.Cos + 1.1) * (0.2 + c0 - (half - o) * (half - o) * 0.00001) *
                             params_.SpecScale;
            // Channel 1 is read backwards, from index m down to 1, while channel 0 runs from 0 up.
            // The cosine term makes the front of the ring taller than the back.
            const int v = RoundHalfEven((sound.SpectrumAt(1, m - o) + sound.SpectrumAt(0, o)) * f);
            // A peak rises at once but falls by at most 10 a frame: 50 followed by v = 20 leaves
            // 40.
            specPeaks_[o] = std::max({specPeaks_[o] - 10, 0, v});
            DrawBar(false, spot.Near ? 128 : 0, params_.SpecOuterColor, params_.SpecInnerColor,
                    specPeaks_[o], spot.Y, spot.X);
        }
    }
    specAngle_ += specSpeed;
    if (specAngle_ >= 360) specAngle_ -= 360;
}

namespace {

// Row i of a bar: from the inner colour towards the outer one over fade rows,
// the outer colour beyond.
std::uint32_t ShadedRow(Bgr outer, Bgr inner, int fade, int i) {
    const auto shade = [&](int in, int out) {
        return i < fade ? in + ((out - in) * i) / fade : out;
    };
    return LayerWord(0, shade(inner.Red, outer.Red), shade(inner.Green, outer.Green),
                     shade(inner.Blue, outer.Blue));
}

} // namespace

void TVisualization::PrepareBarShades() {
    const int fade = std::max(params_.SpecShadeRows, 0);
    barShades_.resize(static_cast<std::size_t>(fade) + 1);
    for (int i = 0; i <= fade; ++i)
        barShades_[static_cast<std::size_t>(i)] =
            ShadedRow(params_.SpecOuterColor, params_.SpecInnerColor, fade, i);
}

void TVisualization::DrawBar(bool trailLayer, int topByte, Bgr outer, Bgr inner, int height, int y,
                             int x) {
    TVisLayer& layer = trailLayer ? trails_ : bars_;
    const int fade = params_.SpecShadeRows;
    if (y <= 0 || y >= layer.Height || x <= 0 || x >= layer.Width || height <= 0) return;
    const int up = std::min(height, y);
    const int down = std::min(y + height, layer.Height - 1) - y;
    // The applied colours come from the table; its last entry is the outer
    // colour that every row from fade on has.
    const bool tabled = fade >= 0 && outer == params_.SpecOuterColor &&
                        inner == params_.SpecInnerColor &&
                        barShades_.size() == static_cast<std::size_t>(fade) + 1;
    const std::uint32_t high = LayerWord(topByte, 0, 0, 0);
    // Row i goes to y - i (while i < up) and to y + i (while i < down): both
    // halves together as far as the shorter reaches, then the longer alone.
    const std::ptrdiff_t stride = layer.Width;
    std::uint32_t* const centre = layer.Row(y) + x;
    const int both = std::min(up, down);
    const auto word = [&](int i) {
        return high | (tabled ? barShades_[static_cast<std::size_t>(std::min(i, fade))]
                              : ShadedRow(outer, inner, fade, i));
    };
    int i = 0;
    for (; i < both; ++i) {
        const std::uint32_t w = word(i);
        centre[-i * stride] = w;
        centre[i * stride] = w;
    }
    for (; i < up; ++i)
        centre[-i * stride] = word(i);
    for (; i < down; ++i)
        centre[i * stride] = word(i);
    const int top = y - (up - 1);
    const int bottom = down > 0 ? y + down - 1 : y;
    if (trailLayer) {
        MarkColumn(tileTrail_, 63, x, top, bottom);
        if (high & LayerFrontFlag) MarkColumn(tileFront_, 1, x, top, bottom);
    } else
        MarkColumn(tileBars_, 1, x, top, bottom);
}

void TVisualization::DrawStars(const SoundView& sound, plat::Color starsColor) {
    const int width = background_.Width();
    const int height = background_.Height();
    const double k = static_cast<double>(width) * height * (1.0 / 55000);
    if (starsLastSum_ == 0) starsLastSum_ = 1;
    int sum = 0;
    for (int i = 0; i < SoundSamples; ++i)
        sum += sound.SpectrumAt(0, i);
    random_.Seed(timeSource_());
    double ratio = static_cast<double>(sum) / starsLastSum_;
    if (ratio > 6) ratio = 6;
    lastStarAttempts_ = 0;
    if (ratio > 1.5 && sum > 500 && width > 0 && height > 0) {
        // A 275 x 200 picture gives k = 1, so a sum of 900 after 450 has ratio 2 and n = 50, which
        // makes 51 attempts.
        const int n = RoundHalfEven(ratio * 25 * k);
        if (n >= 0) {
            lastStarAttempts_ = n + 1;
            for (int i = 0; i <= n; ++i) {
                const int x = static_cast<int>(random_.Below(static_cast<std::uint32_t>(width)));
                const int y = static_cast<int>(random_.Below(static_cast<std::uint32_t>(height)));
                // Stars land only on black pixels; an attempt that hits anything else is still
                // counted but not repeated.
                if (background_.Pixel(x, y) != 0) continue;
                background_.SetPixel(x, y, starsColor & 0xFFFFFF);
                MarkBackground(x, y, x, y);
            }
        }
    }
    starsLastSum_ = sum;
}

} // namespace cantix
