#include "visual/visualization.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "visual/vis_math.h"

namespace cantix {

Bgr BytesOf(plat::Color color) {
    return Bgr{plat::BlueOf(color), plat::GreenOf(color), plat::RedOf(color)};
}

TVisualization::TVisualization()
    : timeSource_(plat::TimeOfDayMilliseconds), kernels_(&KernelsFor(BestKernelLevel())) {
    sunPoints_.reserve(SoundSamples);
    PrepareBarShades();
}

void TVisualization::CreateVisSurfaces(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    background_ = plat::Bitmap24(width, height);
    bars_ = TVisLayer(width, height);
    trails_ = TVisLayer(width, height);
    specRadius_ = (width - 45) / 2;
    specBins_ = std::min(2 * specRadius_, MaxSpecBins);

    tilesX_ = (bars_.Width + TileWidth - 1) / TileWidth;
    tilesY_ = (bars_.Height + TileHeight - 1) / TileHeight;
    const std::size_t tiles = static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_);
    tileBackground_.assign(tiles, 0);
    tileTrail_.assign(tiles, 0);
    tileBars_.assign(tiles, 0);
    tileScreen_.assign(tiles, 0);
    tileFront_.assign(tiles, 0);
    liveRow_.assign(static_cast<std::size_t>(tilesX_), 0);
    screenKnown_ = false;
}

void TVisualization::ApplyVisSettings(const VisSettings& settings) {
    params_.SunInnerColor = BytesOf(settings.Shape1Color);
    params_.SunOuterColor = BytesOf(settings.Shape4Color);
    // The sun's history holds 30 waves of 576 points: the settings' ranges
    // are enforced here, whatever the store holds.
    params_.SunPoints = std::clamp(settings.Complexity, 2, 57) * 10;
    params_.SunThreshold = params_.SunPoints * 0.02 + 1;
    params_.SunWaveCount = std::clamp(settings.Waves, 3, SunHistoryRows);
    params_.SunScale = 1 - (5 - settings.SunSize) * 0.2;
    PrepareSunAngles(params_.SunPoints);
    params_.SpecInnerColor = BytesOf(settings.Shape5Color);
    params_.SpecOuterColor = BytesOf(settings.Shape6Color);
    params_.SpecScale = 1 - (5 - settings.SpecSize) * 0.2;
    params_.SpecShadeRows = RoundHalfEven(params_.SpecScale * 30);
    PrepareBarShades();
    params_.SpecFadeStep = std::clamp(settings.SpecFade, 0, 255);
    if (!settings.ShowSpec) ClearLayers();
    screenKnown_ = false;
}

void TVisualization::DrawVisFrame(const SoundView& sound, const VisSettings& settings,
                                  plat::Bitmap24& screen) {
    if (settings.ShowStars) DrawStars(sound, settings.StarsColor);
    if (settings.ShowSun) DrawSun(sound, settings.Activity);
    int fadeStep = 0;
    if (settings.ShowSpec) {
        DrawSpectrum(sound, settings.SpecSpeed);
        fadeStep = params_.SpecFadeStep;
    }
    const bool sameSize = screen.Width() == bars_.Width && screen.Height() == bars_.Height;
    if (mode_ == PassMode::Plain || !sameSize) {
        ComposePlain(screen, fadeStep);
        std::fill(tileScreen_.begin(), tileScreen_.end(), std::uint8_t{1});
        screenKnown_ = sameSize;
        lastScreen_ = screen.Data();
    } else {
        ComposeTiles(screen, fadeStep, mode_ == PassMode::Fused);
    }
    AgeTiles(fadeStep);
}

void TVisualization::ComposePlain(plat::Bitmap24& screen, int fadeStep) {
    if (fadeStep > 0) FadeTrails(trails_, static_cast<std::uint8_t>(fadeStep));
    ComposeFrame(bars_, trails_, background_, screen, bars_.Width, bars_.Height);
    DarkenBitmap(background_, BackgroundFade, background_.Height(), background_.Width());
}

namespace {

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Per tile: LayerTile where a trail may be visible, bars were drawn, or the
// background is lit under a trail word in front; with the background's
// flag (BackgroundTile) added where it may be lit. Sixteen at a time where
// SSE2 is.
void TileKinds(const std::uint8_t* background, const std::uint8_t* trail, const std::uint8_t* bars,
               const std::uint8_t* front, std::uint8_t* kinds, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i layerFlag = _mm_set1_epi8(2);
    const __m128i backgroundFlag = _mm_set1_epi8(1);
    const auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i lit = load(background + i);
        const __m128i layers = _mm_or_si128(_mm_or_si128(load(trail + i), load(bars + i)),
                                            _mm_and_si128(lit, load(front + i)));
        // Bytes equal to 0 give all ones; the flags are taken where they do not.
        const __m128i kind =
            _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(layers, zero), layerFlag),
                         _mm_andnot_si128(_mm_cmpeq_epi8(lit, zero), backgroundFlag));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(kinds + i), kind);
    }
#endif
    for (; i < n; ++i) {
        const unsigned layers = (trail[i] | bars[i] | (background[i] & front[i])) != 0;
        kinds[i] = static_cast<std::uint8_t>((layers << 1) | (background[i] != 0));
    }
}

// Lowers every level by step, not below 0: sixteen at a time where SSE2 is.
void AgeLevels(std::vector<std::uint8_t>& levels, std::uint8_t step) {
    std::uint8_t* p = levels.data();
    const std::size_t n = levels.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i by = _mm_set1_epi8(static_cast<char>(step));
    for (; i + 16 <= n; i += 16) {
        __m128i* at = reinterpret_cast<__m128i*>(p + i);
        _mm_storeu_si128(at, _mm_subs_epu8(_mm_loadu_si128(at), by));
    }
#endif
    for (; i < n; ++i)
        p[i] = p[i] > step ? static_cast<std::uint8_t>(p[i] - step) : 0;
}

} // namespace

void TVisualization::ComposeTiles(plat::Bitmap24& screen, int fadeStep, bool everyTile) {
    const bool all = everyTile || !screenKnown_ || screen.Data() != lastScreen_;
    const auto step = static_cast<std::uint8_t>(fadeStep);
    const int width = bars_.Width;
    // Tiles tx .. end - 1 of rows y0 .. y1 - 1, those that need no layer with
    // the background kernel; tiles that were idle are taken in by either
    // kernel (their background is black and no trail word there is visible).
    const std::uint8_t* kinds = liveRow_.data();
    const auto fused = [&](int y0, int y1, int tx, int end, bool whole) {
        while (tx < end) {
            const bool layers = whole || kinds[tx] >= LayerTile;
            int stop = tx + 1;
            if (!whole)
                while (stop < end && (kinds[stop] >= LayerTile) == layers)
                    ++stop;
            else
                stop = end;
            const int x0 = tx * TileWidth;
            const int n = std::min(stop * TileWidth, width) - x0;
            for (int y = y0; y < y1; ++y) {
                if (layers)
                    kernels_->FusedRow(trails_.Row(y) + x0, bars_.Row(y) + x0,
                                       background_.Row(y) + 3 * x0, screen.Row(y) + 3 * x0, n, step,
                                       BackgroundFade);
                else
                    kernels_->ShowBackground(background_.Row(y) + 3 * x0, screen.Row(y) + 3 * x0,
                                             3 * n, BackgroundFade);
            }
            tx = stop;
        }
    };
    std::uint8_t* live = liveRow_.data();
    for (int ty = 0; ty < tilesY_; ++ty) {
        const int y0 = ty * TileHeight;
        const int y1 = std::min(y0 + TileHeight, bars_.Height);
        const std::size_t base = static_cast<std::size_t>(ty) * tilesX_;
        std::uint8_t* lit = tileScreen_.data() + base;
        if (all) {
            fused(y0, y1, 0, tilesX_, true);
            std::fill(lit, lit + tilesX_, std::uint8_t{1});
            continue;
        }
        const std::uint8_t* background = tileBackground_.data() + base;
        const std::uint8_t* trail = tileTrail_.data() + base;
        const std::uint8_t* bars = tileBars_.data() + base;
        TileKinds(background, trail, bars, tileFront_.data() + base, live, tilesX_);
        int tx = 0;
        while (tx < tilesX_) {
            // Most of a row is idle and black: eight tiles at a time.
            while (tx + 8 <= tilesX_ && (Load8(live + tx) | Load8(lit + tx)) == 0)
                tx += 8;
            if (tx >= tilesX_) break;
            if (!live[tx]) {
                // Idle tiles the picture may still show lit become black.
                if (!lit[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                while (end < tilesX_ && !live[end] && lit[end])
                    ++end;
                const int x0 = tx * TileWidth;
                const auto bytes =
                    static_cast<std::size_t>(std::min(end * TileWidth, width) - x0) * 3;
                for (int y = y0; y < y1; ++y)
                    std::memset(screen.Row(y) + 3 * x0, 0, bytes);
                std::fill(lit + tx, lit + end, std::uint8_t{0});
                tx = end;
                continue;
            }
            // A run of live tiles, taking in short gaps of idle ones.
            int end = tx + 1;
            for (;;) {
                while (end < tilesX_ && live[end])
                    ++end;
                int gap = end;
                while (gap < tilesX_ && !live[gap] && gap - end <= BridgedTiles)
                    ++gap;
                if (gap >= tilesX_ || !live[gap] || gap - end > BridgedTiles) break;
                end = gap;
            }
            fused(y0, y1, tx, end, false);
            // The idle tiles taken in are black now.
            for (int t = tx; t < end; ++t)
                lit[t] = live[t] != IdleTile;
            tx = end;
        }
    }
    screenKnown_ = true;
    lastScreen_ = screen.Data();
}

void TVisualization::AgeTiles(int fadeStep) {
    AgeLevels(tileBackground_, BackgroundFade);
    if (fadeStep > 0) AgeLevels(tileTrail_, static_cast<std::uint8_t>(fadeStep));
}

void TVisualization::DarkenScreen(plat::Bitmap24& screen, int amount) {
    const int width = std::min(bars_.Width, screen.Width());
    const int height = std::min(bars_.Height, screen.Height());
    amount = std::clamp(amount, 0, 255);
    if (mode_ == PassMode::Plain) {
        DarkenBitmap(screen, amount, height, width);
        return;
    }
    // Where the picture is known to be black, darkening changes nothing.
    const bool all = !screenKnown_ || screen.Data() != lastScreen_;
    for (int ty = 0; ty < tilesY_; ++ty) {
        const std::size_t base = static_cast<std::size_t>(ty) * tilesX_;
        int tx = 0;
        while (tx < tilesX_) {
            if (!all && !tileScreen_[base + tx]) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < tilesX_ && (all || tileScreen_[base + end]))
                ++end;
            const int x0 = tx * TileWidth;
            const int n = std::min(end * TileWidth, width) - x0;
            const int y1 = std::min((ty + 1) * TileHeight, height);
            for (int y = ty * TileHeight; y < y1 && n > 0; ++y)
                kernels_->DarkenRow(screen.Row(y) + 3 * x0, 3 * n,
                                    static_cast<std::uint8_t>(amount));
            tx = end;
        }
    }
}

plat::Bitmap24& TVisualization::VisBackground() {
    MarkBackground(0, 0, background_.Width() - 1, background_.Height() - 1);
    return background_;
}

void TVisualization::MarkBackground(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, background_.Width() - 1);
    bottom = std::min(bottom, background_.Height() - 1);
    if (right < left || bottom < top) return;
    for (int ty = top / TileHeight; ty <= bottom / TileHeight; ++ty) {
        std::uint8_t* row = tileBackground_.data() + static_cast<std::size_t>(ty) * tilesX_;
        std::fill(row + left / TileWidth, row + right / TileWidth + 1, std::uint8_t{255});
    }
}

void TVisualization::MarkColumn(std::vector<std::uint8_t>& tiles, std::uint8_t level, int x,
                                int top, int bottom) {
    for (int ty = top / TileHeight; ty <= bottom / TileHeight; ++ty) {
        std::uint8_t& tile = tiles[static_cast<std::size_t>(ty) * tilesX_ + x / TileWidth];
        tile = std::max(tile, level);
    }
}

void TVisualization::ClearBars() {
    if (mode_ == PassMode::Plain) {
        bars_.Clear();
        std::fill(tileBars_.begin(), tileBars_.end(), std::uint8_t{0});
        return;
    }
    // Only where bars were drawn since the last clearing is anything non-zero:
    // runs of such tiles, one fill per row of a run.
    for (int ty = 0; ty < tilesY_; ++ty) {
        std::uint8_t* marks = tileBars_.data() + static_cast<std::size_t>(ty) * tilesX_;
        int tx = 0;
        while (tx < tilesX_) {
            while (tx + 8 <= tilesX_ && Load8(marks + tx) == 0)
                tx += 8;
            if (tx >= tilesX_) break;
            if (!marks[tx]) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < tilesX_ && marks[end])
                ++end;
            std::fill(marks + tx, marks + end, std::uint8_t{0});
            const int x0 = tx * TileWidth;
            const int n = std::min(end * TileWidth, bars_.Width) - x0;
            const int y1 = std::min((ty + 1) * TileHeight, bars_.Height);
            for (int y = ty * TileHeight; y < y1; ++y)
                std::fill(bars_.Row(y) + x0, bars_.Row(y) + x0 + n, 0u);
            tx = end;
        }
    }
}

void TVisualization::ClearLayers() {
    bars_.Clear();
    trails_.Clear();
    std::fill(tileBars_.begin(), tileBars_.end(), std::uint8_t{0});
    std::fill(tileTrail_.begin(), tileTrail_.end(), std::uint8_t{0});
    std::fill(tileFront_.begin(), tileFront_.end(), std::uint8_t{0});
}

} // namespace cantix
