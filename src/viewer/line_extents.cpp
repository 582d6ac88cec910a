#include "viewer/line_extents.h"

#include <algorithm>

namespace cantix {

namespace {

// The end of the chunk that starts at from: ChunkBytes further on, moved back
// in UTF-8 to the start of the character it would cut. A byte that is no
// continuation byte always starts a character; so does one behind three
// continuation bytes, since no character is longer than four.
std::size_t ChunkEnd(std::string_view text, std::size_t from, plat::TextEncoding encoding) {
    const std::size_t end = std::min(from + TLineExtents::ChunkBytes, text.size());
    if (encoding == plat::TextEncoding::Ansi || end == text.size()) return end;
    const auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    for (std::size_t back = end; back + 3 >= end && back > from; --back)
        if (!continuation(back)) return back;
    return end;
}

} // namespace

const TLineExtents::Kept& TLineExtents::Measure(plat::TextEngine& engine,
                                                const plat::FontSpec& font,
                                                plat::TextEncoding encoding, std::uint64_t stamp,
                                                std::uint32_t textId, std::string_view text) {
    // Another lyric: nothing kept applies any more.
    if (stamp != stamp_) {
        fonts_.clear();
        stamp_ = stamp;
    }
    auto in = std::find_if(fonts_.begin(), fonts_.end(), [&](const InFont& f) {
        return f.Font == font && f.Encoding == encoding;
    });
    if (in == fonts_.end()) {
        if (fonts_.size() >= KeptFonts) fonts_.erase(fonts_.begin());
        fonts_.push_back({font, encoding, {}});
        in = fonts_.end() - 1;
    } else if (in != fonts_.end() - 1) {
        std::rotate(in, in + 1, fonts_.end());
        in = fonts_.end() - 1;
    }
    auto [at, added] = in->Texts.try_emplace(textId);
    Kept& k = at->second;
    if (!added) return k;
    k.Pens.reserve(text.size() / ChunkBytes + 1);
    k.Ends.reserve(text.size() / ChunkBytes + 1);
    int pen = 0;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = ChunkEnd(text, from, encoding);
        const plat::Size e = engine.TextExtent(font, text.substr(from, end - from), encoding);
        pen += e.Width;
        k.Height = e.Height;
        k.Pens.push_back(pen);
        k.Ends.push_back(end);
        from = end;
    }
    return k;
}

std::size_t TLineExtents::KeptLines() const {
    std::size_t n = 0;
    for (const InFont& f : fonts_)
        n += f.Texts.size();
    return n;
}

TLineExtents::Placed TLineExtents::Place(plat::TextEngine& engine, const plat::FontSpec& font,
                                         plat::TextEncoding encoding, std::uint64_t stamp,
                                         std::uint32_t textId, std::string_view text, int areaWidth,
                                         bool centered) {
    if (text.size() <= ChunkBytes) {
        const plat::Size e = engine.TextExtent(font, text, encoding);
        return {text, centered ? (areaWidth - e.Width) / 2 : 0, e.Width, e.Height};
    }
    const Kept& k = Measure(engine, font, encoding, stamp, textId, text);
    const int width = k.Pens.back();
    const int x = centered ? (areaWidth - width) / 2 : 0;
    // Pen positions that can show: the area, widened on both sides by twice
    // the font's height for glyphs that reach beyond their cells.
    const long long margin = 2LL * k.Height;
    const long long left = -static_cast<long long>(x) - margin;
    const long long right = static_cast<long long>(areaWidth) - x + margin;
    const auto begin = k.Pens.begin();
    // The first chunk ending right of the left bound, and the first that
    // starts at or beyond the right bound (chunk i starts where i - 1 ends).
    const auto first = std::upper_bound(begin, k.Pens.end(), left);
    const std::size_t a = static_cast<std::size_t>(first - begin);
    std::size_t b = static_cast<std::size_t>(std::lower_bound(first, k.Pens.end(), right) - begin);
    b = std::min(b + 1, k.Pens.size());
    const int start = a == 0 ? 0 : k.Pens[a - 1];
    if (a >= b) return {std::string_view(), x + start, width, k.Height};
    const std::size_t from = a == 0 ? 0 : k.Ends[a - 1];
    const std::size_t to = k.Ends[b - 1];
    return {text.substr(from, to - from), x + start, width, k.Height};
}

} // namespace cantix
