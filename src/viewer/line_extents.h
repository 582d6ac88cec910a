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

    // Places text, the line with the given index of the lyric whose entries
    // carry stamp, in an area areaWidth pixels wide: centred, or from the
    // left edge. Measurements of long lines are kept until the stamp or the
    // font changes.
    Placed Place(plat::TextEngine& engine, const plat::FontSpec& font, plat::TextEncoding encoding,
                 std::uint64_t stamp, int index, std::string_view text, int areaWidth,
                 bool centered);

    // Long lines measured and kept (for tests and measurements).
    std::size_t KeptLines() const { return kept_.size(); }

private:
    struct Kept {
        std::uint64_t Stamp;
        int Index;
        plat::FontSpec Font;
        plat::TextEncoding Encoding;
        int Height;
        std::vector<int> Pens;         // pen position after each chunk
        std::vector<std::size_t> Ends; // byte position after each chunk
    };
    const Kept& Measure(plat::TextEngine& engine, const plat::FontSpec& font,
                        plat::TextEncoding encoding, std::uint64_t stamp, int index,
                        std::string_view text);

    std::vector<Kept> kept_;
};

} // namespace cantix
