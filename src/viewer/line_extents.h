#pragma once
// Where the lyric's lines lie on a row of the text area, and which part of a
// line can be seen there. A line of at most ChunkBytes bytes is measured and
// drawn whole, as it always was. A longer one is measured once per font, in
// chunks of ChunkBytes bytes (a UTF-8 chunk ends before a character that the
// boundary would cut), and the pen position at every chunk's end is kept; a paint then finds the
// chunks that reach into the area by a binary search and draws only those, at the pen position the
// whole line gives them. Each glyph advances by a whole number of pixels and no pair is kerned
// (GDI's ExtTextOut and the simulation alike), so widths add up and the part's glyphs land on the
// very pixels the whole line's glyphs would. A repaint therefore costs the same whatever the length
// of the lines.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font.h"
#include "platform/text.h"

namespace cantix {

class TLineExtents {
public:
    static constexpr std::size_t ChunkBytes = 256;

    // A line placed on its row: the part to draw, the x of that part's cell,
    // and the whole line's width and height.
    struct Placed {
        std::string_view Text;
        int X = 0;
        int Width = 0;
        int Height = 0;
    };

    // Places text, the text with the given id in the line list whose entries
    // carry stamp (LineList::TextId: the lines that share a text share its
    // measurement), in an area areaWidth pixels wide: centred, or from the
    // left edge. Measurements of long texts are kept until the stamp
    // changes, for the last few fonts used.
    Placed Place(plat::TextEngine& engine, const plat::FontSpec& font, plat::TextEncoding encoding,
                 std::uint64_t stamp, std::uint32_t textId, std::string_view text, int areaWidth,
                 bool centered);

    // Long texts measured and kept, counted once per font (for tests and
    // measurements).
    std::size_t KeptLines() const;

private:
    struct Kept {
        int Height = 0;
        std::vector<int> Pens;         // pen position after each chunk
        std::vector<std::size_t> Ends; // byte position after each chunk
    };
    // The texts measured in one font.
    struct InFont {
        plat::FontSpec Font;
        plat::TextEncoding Encoding;
        std::unordered_map<std::uint32_t, Kept> Texts;
    };
    // The normal and the special font, and room for a change of either
    // before the older one is dropped.
    static constexpr std::size_t KeptFonts = 4;

    const Kept& Measure(plat::TextEngine& engine, const plat::FontSpec& font,
                        plat::TextEncoding encoding, std::uint64_t stamp, std::uint32_t textId,
                        std::string_view text);

    std::uint64_t stamp_ = 0;
    std::vector<InFont> fonts_; // the most recently used last
};

} // namespace cantix
