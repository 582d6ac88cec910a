// The shared text engine, the same for both backends: made on first use and
// ended by ReleaseShared, so that a library unload leaves no engine behind.
#include <algorithm>
#include <memory>

#include "platform/bitmap.h"
#include "platform/text.h"

namespace plat {

namespace {
std::unique_ptr<TextEngine>& SharedSlot() {
    static std::unique_ptr<TextEngine> slot;
    return slot;
}
} // namespace

TextEngine& TextEngine::Shared() {
    std::unique_ptr<TextEngine>& slot = SharedSlot();
    if (!slot) slot = std::make_unique<TextEngine>();
    return *slot;
}

void TextEngine::ReleaseShared() noexcept {
    SharedSlot().reset();
}

CoverageMask TextEngine::TextMask(const FontSpec& font, std::string_view text,
                                  TextEncoding encoding, int maxWidth) {
    struct Greyscale {
        TextEngine& Engine;
        explicit Greyscale(TextEngine& engine) : Engine(engine) { Engine.GreyscaleText(true); }
        ~Greyscale() { Engine.GreyscaleText(false); }
        Greyscale(const Greyscale&) = delete;
        Greyscale& operator=(const Greyscale&) = delete;
    } greyscale(*this);
    FontSpec white = font;
    white.FontColor = Rgb(255, 255, 255);
    const Size cell = TextExtent(white, text, encoding);
    // Room for overhangs: a quarter of the height on every side.
    const int pad = cell.Height / 4 + 1;
    const int width =
        std::clamp(cell.Width + 2 * pad, 1, std::clamp(maxWidth, 1, Bitmap24::MaxSide));
    const int height = std::clamp(cell.Height + 2 * pad, 1, Bitmap24::MaxSide);
    // White on black: each colour byte is the coverage (the largest one,
    // should a system smooth in colour after all).
    Bitmap24 scratch(width, height);
    TextAt(scratch, white, pad, pad, text, nullptr, encoding);
    CoverageMask mask;
    mask.Width = width;
    mask.Height = height;
    mask.Origin = Point{pad, pad};
    mask.Alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = scratch.Row(y);
        std::uint8_t* out = mask.Alpha.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = std::max({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    return mask;
}

} // namespace plat
