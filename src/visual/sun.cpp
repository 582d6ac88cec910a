// The sun: one ring per frame recorded from the waveform, the recorded rings
// drawn outward by age.
#include <algorithm>
#include <cmath>
#include <span>

#include "platform/canvas.h"
#include "visual/vis_math.h"
#include "visual/visualization.h"

namespace cantix {

void TVisualization::PrepareSunAngles(int n) {
    if (n == sunAnglesFor_) return;
    for (int k = 0; k < n; ++k) {
        const double angle = 2 * Pi * k / n;
        sunSin_[k] = std::sin(angle);
        sunCos_[k] = std::cos(angle);
    }
    sunAnglesFor_ = n;
}

void TVisualization::DrawSun(const SoundView& sound, int activity) {
    const int n = params_.SunPoints;
    PrepareSunAngles(n); // a no-op unless the parameters were set another way
    const int w = params_.SunWaveCount;
    const double scale = params_.SunScale;
    const double a = activity * 0.2;
    const int cx = background_.Width() / 2;
    const int cy = background_.Height() / 2;
    sunPoints_.resize(static_cast<std::size_t>(n));

    // The outline's length: the open curve through the n points, by the law
    // of cosines between neighbouring radii.
    const double cosStep = std::cos(2 * Pi / n);
    double length = 0;
    double previous = sound.WaveformAt(0, 0) * a + SunBaseRadius;
    for (int i = 1; i < n; ++i) {
        const double r = sound.WaveformAt(0, i) * a + SunBaseRadius;
        length += std::sqrt(previous * previous + r * r - 2 * previous * r * cosStep);
        previous = r;
    }

    std::array<int, SoundSamples>& record = sunHistory_[sunHistoryIndex_];
    for (int k = 0; k < n; ++k)
        record[k] = RoundHalfEven(sound.WaveformAt(0, k) * a);
    if (++sunHistoryIndex_ >= w) sunHistoryIndex_ = 0;

    if (length / (SunBaseRadius * 2 * Pi) > params_.SunThreshold) {
        if (waveSpread_ < 5.0) waveSpread_ += 0.3;
    } else if (waveSpread_ >= 1.15) {
        waveSpread_ -= 0.2;
    }

    plat::Canvas canvas(background_);
    const int first = sunHistoryIndex_ + std::max(hiddenWaves_, 0);
    for (int j = first; j <= sunHistoryIndex_ + w - 1; ++j) {
        const int row = j >= w ? j - w : j;
        int age = row - sunHistoryIndex_;
        if (age < 0) age += w;
        const int d = w - age;

        const auto channel = [&](int inner, int outer) {
            return RoundHalfEven(static_cast<double>((outer - inner) * d) / w + inner);
        };
        const Bgr& in = params_.SunInnerColor;
        const Bgr& out = params_.SunOuterColor;
        const plat::Color colour = plat::Rgb(channel(in.Red, out.Red), channel(in.Green, out.Green),
                                             channel(in.Blue, out.Blue));
        canvas.SetPenColor(colour);
        canvas.SetBrushColor(colour);

        const std::array<int, SoundSamples>& wave = sunHistory_[row];
        const int delta = wave[0] - wave[n - 1];
        const double divisor = static_cast<double>(w + 3 - d) / scale;
        RoundedMultiples tilt(delta, n); // round(k x delta / n)
#if defined(__SSE2__)
        // A point's x and y side by side in one register: the same operations
        // in the same order as the scalar form below, so the same results.
        const __m128d reach =
            _mm_setr_pd(1.1 * d * waveSpread_ + SunBaseRadius, d * waveSpread_ + SunBaseRadius);
        const __m128d scales = _mm_set1_pd(scale);
        const __m128i centre = _mm_setr_epi32(cx, cy, 0, 0);
        for (int k = 0; k < n; ++k, tilt.Next()) {
            const int v = tilt.Value() + wave[k];
            const __m128d q = _mm_set1_pd(v / divisor);
            const __m128d angle =
                _mm_unpacklo_pd(_mm_load_sd(&sunSin_[k]), _mm_load_sd(&sunCos_[k]));
            const __m128d at = _mm_mul_pd(_mm_mul_pd(angle, _mm_add_pd(reach, q)), scales);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&sunPoints_[k]),
                             _mm_add_epi32(RoundHalfEven2(at), centre));
        }
#else
        for (int k = 0; k < n; ++k, tilt.Next()) {
            const int v = tilt.Value() + wave[k];
            const double q = v / divisor;
            sunPoints_[k] = plat::Point{
                cx +
                    RoundHalfEven(sunSin_[k] * (1.1 * d * waveSpread_ + SunBaseRadius + q) * scale),
                cy + RoundHalfEven(sunCos_[k] * (d * waveSpread_ + SunBaseRadius + q) * scale)};
        }
#endif
        canvas.Polyline(std::span<const plat::Point>(sunPoints_));
        // A thin line stays inside the box of its two ends. Most segments
        // are a pixel or two long and inside the surface: those mark the one
        // to four tiles of their box directly.
        const unsigned width = static_cast<unsigned>(background_.Width());
        const unsigned height = static_cast<unsigned>(background_.Height());
        std::uint8_t* const tiles = tileBackground_.data();
        for (int k = 1; k < n; ++k) {
            const plat::Point p = sunPoints_[k - 1];
            const plat::Point q = sunPoints_[k];
            if (static_cast<unsigned>(p.X) < width && static_cast<unsigned>(p.Y) < height &&
                static_cast<unsigned>(q.X) < width && static_cast<unsigned>(q.Y) < height) {
                const unsigned px = static_cast<unsigned>(p.X) / TileWidth;
                const unsigned qx = static_cast<unsigned>(q.X) / TileWidth;
                const std::size_t py = static_cast<unsigned>(p.Y) / TileHeight * tilesX_;
                const std::size_t qy = static_cast<unsigned>(q.Y) / TileHeight * tilesX_;
                // Neighbouring tiles (or the same): the box is their corners.
                if (px - qx + 1 <= 2 &&
                    py - qy + tilesX_ <= 2 * static_cast<std::size_t>(tilesX_)) {
                    tiles[py + px] = 255;
                    tiles[py + qx] = 255;
                    tiles[qy + px] = 255;
                    tiles[qy + qx] = 255;
                    continue;
                }
            }
            MarkBackground(std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X),
                           std::max(p.Y, q.Y));
        }
    }
}

} // namespace cantix
