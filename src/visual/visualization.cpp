/*
 * Keeps the visualisation's surfaces and turns them into a finished picture once per frame. Each
 * surface carries marks for tiles of 16 x 4 pixels: drawing raises the marks, composing reads them
 * to pick the tiles worth visiting, and ageing lowers them in step with the fading of the pixels.
 * A mark may promise more than a tile holds but must not promise less, because a tile without
 * marks is skipped. The picture is recognised by its data pointer together with screenKnown_, and
 * when either does not fit, the next frame writes every pixel. Within a frame the order is draw,
 * compose, age.
 */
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
    // Builds the shades from the default parameters, so that they exist before any settings are
    // applied.
    PrepareBarShades();
}

void TVisualization::CreateVisSurfaces(int width, int height) {
    // A negative size becomes 0 here, before the casts to size_t below could turn it into a huge
    // count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    background_ = plat::Bitmap24(width, height);
    bars_ = TVisLayer(width, height);
    trails_ = TVisLayer(width, height);
    // A width of 400 gives radius 177 and 354 bins; at 700 the radius is 327, and its 654 bins are
    // cut to MaxSpecBins.
    specRadius_ = (width - 45) / 2;
    specBins_ = std::min(2 * specRadius_, MaxSpecBins);

    // Rounded up, so a partial tile at the right or bottom edge has marks too: width 100 gives 7
    // tile columns, the last only 4 pixels wide. Code that turns tiles back into pixels must
    // therefore clip to the surface.
    tilesX_ = (bars_.Width + TileWidth - 1) / TileWidth;
    tilesY_ = (bars_.Height + TileHeight - 1) / TileHeight;
    const std::size_t tiles = static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_);
    tileBackground_.assign(tiles, 0);
    tileTrail_.assign(tiles, 0);
    tileBars_.assign(tiles, 0);
    tileScreen_.assign(tiles, 0);
    tileFront_.assign(tiles, 0);
    // The remembered marks speak of tiles that were just reset, so they have to go as well.
    ForgetColumnMarks();
    // Four bit sets stand one after another in this vector, each rounded up to whole words: 130
    // tiles take 3 words per set, 12 in all. TileKinds and ComposeTiles split it the same way.
    kinds_.assign(static_cast<std::size_t>((tilesX_ + 63) / 64) * 4, 0);
    noBars_.assign(static_cast<std::size_t>(width), 0);
    screenKnown_ = false;
}

void TVisualization::ApplyVisSettings(const VisSettings& settings) {
    params_.SunInnerColor = BytesOf(settings.Shape1Color);
    params_.SunOuterColor = BytesOf(settings.Shape4Color);
    // The sun's history holds 30 waves of 576 points: the settings' ranges
    // are enforced here, whatever the store holds.
    params_.SunPoints = std::clamp(settings.Complexity, 2, 57) * 10;
    // Follows from the clamped point count, so it must come after it: 200 points give 5.0.
    params_.SunThreshold = params_.SunPoints * 0.02 + 1;
    params_.SunWaveCount = std::clamp(settings.Waves, 3, SunHistoryRows);
    // Size 5 is scale 1, and each step away from it changes the scale by 0.2: size 3 gives 0.6,
    // size 7 gives 1.4.
    params_.SunScale = 1 - (5 - settings.SunSize) * 0.2;
    PrepareSunAngles(params_.SunPoints);
    params_.SpecInnerColor = BytesOf(settings.Shape5Color);
    params_.SpecOuterColor = BytesOf(settings.Shape6Color);
    params_.SpecScale = 1 - (5 - settings.SpecSize) * 0.2;
    // Taken from the scale just set: size 4 gives 0.8 and so 24 rows.
    params_.SpecShadeRows = RoundHalfEven(params_.SpecScale * 30);
    PrepareBarShades();
    // Kept within a byte, because the composing and ageing code casts it to uint8_t, where 300
    // would become 44.
    params_.SpecFadeStep = std::clamp(settings.SpecFade, 0, 255);
    // With the spectrum off DrawVisFrame passes a fade step of 0, so trails left in the layer
    // would stay visible for good unless cleared here.
    if (!settings.ShowSpec) ClearLayers();
    screenKnown_ = false;
}

void TVisualization::DrawVisFrame(const SoundView& sound, const VisSettings& settings,
                                  plat::Bitmap24& screen) {
    if (settings.ShowStars) DrawStars(sound, settings.StarsColor);
    if (settings.ShowSun) DrawSun(sound, settings.Activity);
    // Stays 0 while the spectrum is off, so neither the trails nor their tile marks are lowered.
    int fadeStep = 0;
    if (settings.ShowSpec) {
        DrawSpectrum(sound, settings.SpecSpeed);
        fadeStep = params_.SpecFadeStep;
    }
    const bool sameSize = screen.Width() == bars_.Width && screen.Height() == bars_.Height;
    // The tile walk and the fused rows address the picture by the surfaces' size, so a picture of
    // another size must take the plain passes.
    if (mode_ == PassMode::Plain || !sameSize) {
        ComposePlain(screen, fadeStep);
        // The plain passes do not record which tiles came out black, so every tile counts as lit.
        // A later tracked frame then blackens the idle ones.
        std::fill(tileScreen_.begin(), tileScreen_.end(), std::uint8_t{1});
        screenKnown_ = sameSize;
        lastScreen_ = screen.Data();
    } else {
        ComposeTiles(screen, fadeStep, mode_ == PassMode::Fused);
    }
    // Comes last because composing needs the marks as they stood before this frame's fading.
    AgeTiles(fadeStep);
}

void TVisualization::ComposePlain(plat::Bitmap24& screen, int fadeStep) {
    // The trails fade before they are composed, while the background darkens only after it, so the
    // picture shows the background at its full brightness for this frame.
    if (fadeStep > 0) FadeTrails(trails_, static_cast<std::uint8_t>(fadeStep));
    ComposeFrame(bars_, trails_, background_, screen, bars_.Width, bars_.Height);
    DarkenBitmap(background_, BackgroundFade, background_.Height(), background_.Width());
}

namespace {

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v;
    // Copying the bytes allows any address, aligned or not. The byte order does not matter to
    // ClearBars, which only asks whether all eight are 0.
    std::memcpy(&v, p, sizeof v);
    return v;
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
        // The subtraction saturates: a level of 10 lowered by 16 becomes 0 instead of wrapping to
        // 250.
        _mm_storeu_si128(at, _mm_subs_epu8(_mm_loadu_si128(at), by));
    }
#endif
    // Takes what the blocks left over, or everything without SSE2: of 35 levels the last 3.
    for (; i < n; ++i)
        p[i] = p[i] > step ? static_cast<std::uint8_t>(p[i] - step) : 0;
}

using Bits = std::uint64_t;
constexpr int BitsPerWord = 64;

// The first tile from .. end - 1 whose bit is set (set) or clear (!set) in
// bits, or end.
template <bool set>
[[gnu::always_inline]] inline int NextTile(const Bits* bits, int from, int end) {
    // Must come before the first read: with 64 tiles, from = 64 would already address the word
    // after the set.
    if (from >= end) return end;
    int i = from / BitsPerWord;
    // Drops the tiles before from: for 70 this is word 1 with its low 6 bits cleared.
    Bits word = (set ? bits[i] : ~bits[i]) & (~Bits{0} << (from % BitsPerWord));
    while (word == 0) {
        if (++i * BitsPerWord >= end) return end;
        word = set ? bits[i] : ~bits[i];
    }
    // The word is not 0 here, as __builtin_ctzll requires. The limit matters when looking for
    // clear bits, since the unused bits after the last tile are clear too.
    return std::min(i * BitsPerWord + __builtin_ctzll(word), end);
}

bool Bit(const Bits* bits, int t) {
    return ((bits[t / BitsPerWord] >> (t % BitsPerWord)) & 1) != 0;
}

} // namespace

// One tile row's kinds of tile as sets of tiles, sixteen at a time where
// SSE2 is: live where the background may be lit, a trail may be visible,
// bars were drawn, or the background is lit under a trail word in front;
// of those, layered where it is one of the last three; black where the
// picture may be lit but the tile is idle; and barred where bars were
// drawn. The picture is then marked lit where the tile is live, as the
// walk leaves it. Gives whether any tile is live or black.
bool TVisualization::TileKinds(std::size_t base) {
    const std::uint8_t* const background = tileBackground_.data() + base;
    const std::uint8_t* const trail = tileTrail_.data() + base;
    const std::uint8_t* const bars = tileBars_.data() + base;
    const std::uint8_t* const front = tileFront_.data() + base;
    std::uint8_t* const lit = tileScreen_.data() + base;
    const int n = tilesX_;
    const int words = (n + BitsPerWord - 1) / BitsPerWord;
    Bits* const live = kinds_.data();
    Bits* const layered = live + words;
    Bits* const black = layered + words;
    Bits* const barred = black + words;
    // The sets are only ever added to below, so the bits of the previous tile row have to be wiped
    // first.
    std::fill(kinds_.begin(), kinds_.end(), Bits{0});
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Bit j where byte j is 0, at the place of tile i in its word.
    const auto zeros = [&i, zero](__m128i v) {
        // As i is a multiple of 16, the shift is 0, 16, 32 or 48 and the sixteen bits never
        // straddle two words.
        return static_cast<Bits>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) << (i % BitsPerWord);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i shown = load(background + i);
        const __m128i barMarks = load(bars + i);
        // A front mark counts only together with a lit background, since over a black one there is
        // nothing to dim.
        const __m128i layers = _mm_or_si128(_mm_or_si128(load(trail + i), barMarks),
                                            _mm_and_si128(shown, load(front + i)));
        const __m128i kind = _mm_or_si128(layers, shown);
        const __m128i picture = load(lit + i);
        const Bits all = Bits{0xFFFF} << (i % BitsPerWord);
        const Bits idle = zeros(kind);
        const int w = i / BitsPerWord;
        // Flipping within the sixteen bits turns idle into live: idle 0xFFFC leaves 0x0003, tiles
        // 0 and 1.
        live[w] |= idle ^ all;
        layered[w] |= zeros(layers) ^ all;
        black[w] |= idle & (zeros(picture) ^ all);
        barred[w] |= zeros(barMarks) ^ all;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lit + i),
                         _mm_andnot_si128(_mm_cmpeq_epi8(kind, zero), _mm_set1_epi8(1)));
    }
#endif
    // The same rules one tile at a time, for the tiles after the last block of sixteen. Both forms
    // must be changed together.
    for (; i < n; ++i) {
        const bool layers = (trail[i] | bars[i] | (background[i] & front[i])) != 0;
        const bool isLive = layers || background[i] != 0;
        const Bits bit = Bits{1} << (i % BitsPerWord);
        const int w = i / BitsPerWord;
        if (isLive) live[w] |= bit;
        if (layers) layered[w] |= bit;
        if (!isLive && lit[i] != 0) black[w] |= bit;
        if (bars[i] != 0) barred[w] |= bit;
        lit[i] = isLive ? 1 : 0;
    }
    Bits any = 0;
    for (int w = 0; w < words; ++w)
        any |= live[w] | black[w];
    return any != 0;
}

void TVisualization::ComposeTiles(plat::Bitmap24& screen, int fadeStep, bool everyTile) {
    // The marks in tileScreen_ describe one picture only, so a different buffer or an unknown
    // state forces the full pass.
    const bool all = everyTile || !screenKnown_ || screen.Data() != lastScreen_;
    const auto step = static_cast<std::uint8_t>(fadeStep);
    const int width = bars_.Width;
    if (all) {
        for (int y = 0; y < bars_.Height; ++y)
            kernels_->FusedRow(trails_.Row(y), bars_.Row(y), background_.Row(y), screen.Row(y),
                               width, step, BackgroundFade);
        // The full pass does not look at tiles, so all count as lit until a tracked frame sorts
        // them out.
        std::fill(tileScreen_.begin(), tileScreen_.end(), std::uint8_t{1});
        screenKnown_ = true;
        lastScreen_ = screen.Data();
        return;
    }
    const int n = tilesX_;
    const int words = (n + BitsPerWord - 1) / BitsPerWord;
    // These pointers stay good for the whole walk because TileKinds refills the vector without
    // resizing it.
    const Bits* const live = kinds_.data();
    const Bits* const layered = live + words;
    const Bits* const black = layered + words;
    const Bits* const barred = black + words;
    const std::uint32_t* const noBars = noBars_.data();
    const std::intptr_t backgroundStride = background_.Stride();
    const std::intptr_t screenStride = screen.Stride();
    for (int ty = 0; ty < tilesY_; ++ty) {
        // Besides filling the sets, this call already updates the picture marks, so the walk below
        // must really write every live and black tile of the row.
        if (!TileKinds(static_cast<std::size_t>(ty) * tilesX_)) continue;
        const int y0 = ty * TileHeight;
        const int y1 = std::min(y0 + TileHeight, bars_.Height);
        // Idle tiles the picture may still show lit become black.
        for (int tx = NextTile<true>(black, 0, n); tx < n;) {
            const int end = NextTile<false>(black, tx, n);
            const int x0 = tx * TileWidth;
            // Clipped at the right edge: at width 100, tiles 5 and 6 start at pixel 80 and cover
            // 20 pixels, 60 bytes.
            const auto bytes = static_cast<std::size_t>(std::min(end * TileWidth, width) - x0) * 3;
            for (int y = y0; y < y1; ++y)
                std::memset(screen.Row(y) + 3 * x0, 0, bytes);
            tx = NextTile<true>(black, end, n);
        }
        // Runs of live tiles, taking in short gaps of idle ones (their
        // background is black and no trail word there is visible), split by
        // kernel: the full pass where a layer may show, else the background.
        int tx = NextTile<true>(live, 0, n);
        while (tx < n) {
            int end = NextTile<false>(live, tx, n);
            int next = NextTile<true>(live, end, n);
            // With two idle tiles allowed, live tiles 0-3 and 6-9 form one run, while 0-3 and 7-9
            // stay apart.
            while (next < n && next - end <= BridgedTiles) {
                end = NextTile<false>(live, next, n);
                next = NextTile<true>(live, end, n);
            }
            while (tx < end) {
                // A bridged idle tile is not layered, so it goes to the background kernel, which
                // copies its black background into the picture.
                const bool layers = Bit(layered, tx);
                int stop =
                    layers ? NextTile<false>(layered, tx, end) : NextTile<true>(layered, tx, end);
                // Where no bar was drawn since the bar layer was cleared, its
                // words are 0: the full pass reads a row of zero words kept
                // for it instead.
                const bool withBars = Bit(barred, tx);
                if (layers)
                    stop = std::min(stop, withBars ? NextTile<false>(barred, tx, stop)
                                                   : NextTile<true>(barred, tx, stop));
                const int x0 = tx * TileWidth;
                const int count = std::min(stop * TileWidth, width) - x0;
                // The run's rows in one call.
                if (layers)
                    kernels_->FusedRows(trails_.Row(y0) + x0, width,
                                        withBars ? bars_.Row(y0) + x0 : noBars,
                                        withBars ? width : 0, background_.Row(y0) + 3 * x0,
                                        backgroundStride, screen.Row(y0) + 3 * x0, screenStride,
                                        count, y1 - y0, step, BackgroundFade);
                else
                    kernels_->ShowBackgroundRows(background_.Row(y0) + 3 * x0, backgroundStride,
                                                 screen.Row(y0) + 3 * x0, screenStride, 3 * count,
                                                 y1 - y0, BackgroundFade);
                // Tile tx itself has the kind being followed, so stop lies beyond it and the loop
                // advances.
                tx = stop;
            }
            tx = next;
        }
    }
    screenKnown_ = true;
    lastScreen_ = screen.Data();
}

void TVisualization::AgeTiles(int fadeStep) {
    // The levels drop next, so a remembered mark would claim more than its tiles still hold.
    ForgetColumnMarks();
    // The same step as the background's darkening: a tile marked 255 reaches 0 after 16 frames,
    // when its brightest possible byte has too.
    AgeLevels(tileBackground_, BackgroundFade);
    if (fadeStep > 0) AgeLevels(tileTrail_, static_cast<std::uint8_t>(fadeStep));
}

void TVisualization::DarkenScreen(plat::Bitmap24& screen, int amount) {
    const int width = std::min(bars_.Width, screen.Width());
    const int height = std::min(bars_.Height, screen.Height());
    // Has to come before the cast to a byte below.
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
            // Can be 0 or less where the picture is narrower than the surfaces, which is why the
            // row loop also tests n.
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
    // Everything is marked before the reference is handed out, as later writes through it go
    // unseen. The marks run out after 16 frames, so fetch the reference anew for each drawing
    // rather than keeping it.
    MarkBackground(0, 0, background_.Width() - 1, background_.Height() - 1);
    return background_;
}

void TVisualization::MarkBackground(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, background_.Width() - 1);
    bottom = std::min(bottom, background_.Height() - 1);
    // A rectangle wholly outside leaves an inverted range after clipping and marks nothing.
    if (right < left || bottom < top) return;
    for (int ty = top / TileHeight; ty <= bottom / TileHeight; ++ty) {
        std::uint8_t* row = tileBackground_.data() + static_cast<std::size_t>(ty) * tilesX_;
        // The edges are inclusive: left 20 and right 40 mark tile columns 1 and 2.
        std::fill(row + left / TileWidth, row + right / TileWidth + 1, std::uint8_t{255});
    }
}

void TVisualization::MarkColumn(std::vector<std::uint8_t>& tiles, std::uint8_t level, int x,
                                int top, int bottom) {
    // Nothing is clipped here: x, top and bottom must already lie inside the surface.
    const int tx = x / TileWidth;
    const int first = top / TileHeight;
    const int last = bottom / TileHeight;
    const auto mark = [&](int from, int to) {
        for (int ty = from; ty <= to; ++ty) {
            std::uint8_t& tile = tiles[static_cast<std::size_t>(ty) * tilesX_ + tx];
            // Taking the larger level keeps an earlier, stronger mark, so the value stays an upper
            // bound.
            tile = std::max(tile, level);
        }
    };
    // Neighbouring bars mostly stand in one tile column: a bar there marks
    // only the tiles the ones before it did not.
    ColumnMark& before = columnMarks_[&tiles == &tileTrail_ ? 0 : &tiles == &tileFront_ ? 1 : 2];
    // The new rows must overlap or touch the remembered ones. After rows 3-5, rows 6-8 join, but
    // 7-8 do not, as the merged range would claim row 6 without its having been marked.
    if (before.Column == tx && before.Level == level && first <= before.Last + 1 &&
        last >= before.First - 1) {
        mark(first, before.First - 1);
        mark(before.Last + 1, last);
        before.First = std::min(before.First, first);
        before.Last = std::max(before.Last, last);
        return;
    }
    mark(first, last);
    before = ColumnMark{tx, level, first, last};
}

void TVisualization::ForgetColumnMarks() {
    // Column -1 matches no tile column, so the next MarkColumn call marks its full range.
    columnMarks_.fill(ColumnMark{});
}

void TVisualization::ClearBars() {
    ForgetColumnMarks();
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
            // The jumps of eight can land exactly on the end of the row, where marks[tx] must not
            // be read.
            if (tx >= tilesX_) break;
            if (!marks[tx]) {
                ++tx;
                continue;
            }
            int end = tx + 1;
            while (end < tilesX_ && marks[end])
                ++end;
            // Marks and pixels are cleared together, so a tile without a mark holds only zero
            // words.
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
    // Only the layers and their marks are reset. The picture still shows the old spectrum, so the
    // caller has to have it rewritten, as ApplyVisSettings does through screenKnown_.
    ForgetColumnMarks();
    bars_.Clear();
    trails_.Clear();
    std::fill(tileBars_.begin(), tileBars_.end(), std::uint8_t{0});
    std::fill(tileTrail_.begin(), tileTrail_.end(), std::uint8_t{0});
    std::fill(tileFront_.begin(), tileFront_.end(), std::uint8_t{0});
}

} // namespace cantix
