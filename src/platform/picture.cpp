// The checks of bitmap files and the parts of picture handling that both
// backends share. Every read goes through Bytes, which knows the file's end.
#include "platform/picture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace plat {

namespace {

using i64 = std::int64_t;

constexpr int FileHeaderSize = 14;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

// A little-endian reader over the file that never leaves it: a field that runs past the end reads
// as 0. A stage that must tell a missing field from a zero one asks Has first.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t offset, std::size_t count) const {
        // The offset is tested first so that the subtraction cannot wrap below zero; adding offset
        // and count instead could overflow for huge values.
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t U16(std::size_t offset) const {
        return Has(offset, 2) ? bytes_[offset] | (bytes_[offset + 1] << 8) : 0;
    }
    std::uint32_t U32(std::size_t offset) const {
        return Has(offset, 4) ? U16(offset) | (U16(offset + 2) << 16) : 0;
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
};

// Takes the layout by value and returns it with the fault set, so what the earlier stages filled
// in stays readable after a failure.
BitmapFileLayout Fail(BitmapFileLayout layout, PictureFault fault) {
    layout.Fault = fault;
    return layout;
}

// A usable colour mask: at least one and at most 8 bits, all next to each
// other, within the pixel's bits.
bool UsableMask(std::uint32_t mask, int bitCount) {
    if (mask == 0 || std::popcount(mask) > 8) return false;
    // The test for 32 keeps the shift defined, since shifting a 32-bit value by 32 is not.
    if (bitCount < 32 && (mask >> bitCount) != 0) return false;
    // Shifted down to bit 0, an unbroken run of ones shares no bit with itself plus one: 0x03E0
    // gives 0x1F, and 0x1F & 0x20 is 0. A mask with a gap such as 5 gives 5 & 6 = 4 and is
    // refused.
    const std::uint32_t low = mask >> std::countr_zero(mask);
    return (low & (low + 1)) == 0;
}

// Written byte by byte, low byte first, so the result does not depend on the machine's byte order.
void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

const char* Describe(PictureFault fault) {
    switch (fault) {
    case PictureFault::None:
        return "loaded";
    case PictureFault::Unreadable:
        return "the file cannot be read";
    case PictureFault::NotBitmap:
        return "not a Windows bitmap";
    case PictureFault::Unsupported:
        return "a kind of bitmap that is not supported";
    case PictureFault::BadSize:
        return "the bitmap's size is zero or too large";
    case PictureFault::Truncated:
        return "the file ends before the bitmap's pixels";
    case PictureFault::Undecodable:
        return "the bitmap cannot be decoded";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "unknown fault";
}

namespace {

// The stages of the check, in order. Each reads what it needs through in,
// fills its part of layout and gives the fault it found (None: go on).

// The signature, the file's size and the info header's kind.
PictureFault CheckHeaders(const Bytes& in, std::span<const std::uint8_t> file,
                          BitmapFileLayout& layout) {
    // 18 bytes cover the signature and the info header's own size field at offset 14, so the
    // direct reads of file[0] and file[1] stay inside the span.
    if (!in.Has(0, FileHeaderSize + 4) || file[0] != 'B' || file[1] != 'M')
        return PictureFault::NotBitmap;
    if (static_cast<i64>(in.Size()) > MaxPictureFileBytes) return PictureFault::BadSize;
    const std::uint32_t headerSize = in.U32(14);
    switch (headerSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        break;
    default:
        return PictureFault::Unsupported;
    }
    layout.HeaderSize = static_cast<int>(headerSize);
    // Once this holds, ReadInfo finds all its fields inside the file and none of them is a zero
    // standing for a missing one.
    if (!in.Has(FileHeaderSize, headerSize)) return PictureFault::Truncated;
    return PictureFault::None;
}

// The info header's fields as the core header or the longer ones hold them.
struct InfoFields {
    // 64-bit, so that negating the height and multiplying the sides cannot overflow.
    i64 Width = 0, Height = 0;
    std::uint32_t Planes = 0, ColorsUsed = 0;
};

InfoFields ReadInfo(const Bytes& in, BitmapFileLayout& layout) {
    InfoFields f;
    if (layout.HeaderSize == 12) {
        // The core header's sides are unsigned 16-bit values, so its height is never negative and
        // such a picture is never top-down. Compression and the colour count keep their defaults.
        f.Width = in.U16(18);
        f.Height = in.U16(20);
        f.Planes = in.U16(22);
        layout.BitCount = static_cast<int>(in.U16(24));
    } else {
        f.Width = in.I32(18);
        f.Height = in.I32(22);
        f.Planes = in.U16(26);
        layout.BitCount = static_cast<int>(in.U16(28));
        layout.Compression = in.U32(30);
        f.ColorsUsed = in.U32(46);
    }
    return f;
}

// Depth and compression come first: a run-length or JPEG bitmap is not ours
// to judge by its size.
PictureFault CheckDepth(const BitmapFileLayout& layout) {
    const int bits = layout.BitCount;
    const bool bitfields = layout.Compression == BiBitfields;
    if (layout.Compression != BiRgb && !bitfields) return PictureFault::Unsupported;
    // Explicit masks go only with 16 and 32 bits; without them all six depths listed here pass.
    if (bitfields ? bits != 16 && bits != 32
                  : bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return PictureFault::Unsupported;
    return PictureFault::None;
}

PictureFault CheckDimensions(InfoFields& f, BitmapFileLayout& layout) {
    // A negative height means the first row in the file is the top one. From here on the height is
    // positive and TopDown alone carries the direction.
    if (f.Height < 0) {
        layout.TopDown = true;
        f.Height = -f.Height; // a 64-bit value: INT_MIN turns positive and too large
    }
    // The limits on each side are tested before the product, which caps the pixel count of
    // pictures whose sides are both allowed.
    if (f.Planes != 1 || f.Width <= 0 || f.Height <= 0 || f.Width > MaxPictureSide ||
        f.Height > MaxPictureSide || f.Width * f.Height > MaxPicturePixels)
        return PictureFault::BadSize;
    layout.Width = static_cast<int>(f.Width);
    layout.Height = static_cast<int>(f.Height);
    return PictureFault::None;
}

// The colour masks of 16- and 32-bit pixels; headersEnd moves past masks
// that follow a 40-byte header.
PictureFault CheckMasks(const Bytes& in, BitmapFileLayout& layout, std::size_t& headersEnd) {
    const int bits = layout.BitCount;
    if (bits != 16 && bits != 32) return PictureFault::None;
    if (layout.Compression != BiBitfields) {
        // Without explicit masks a 16-bit pixel holds five bits per colour and its top bit is
        // unused; a 32-bit pixel holds eight per colour.
        if (bits == 16)
            layout.RedMask = 0x7C00, layout.GreenMask = 0x03E0, layout.BlueMask = 0x001F;
        else
            layout.RedMask = 0xFF0000, layout.GreenMask = 0xFF00, layout.BlueMask = 0xFF;
        return PictureFault::None;
    }
    // A 40-byte header has the three masks after it; the longer ones hold
    // them at the same place inside.
    if (layout.HeaderSize == 40) {
        if (!in.Has(headersEnd, 12)) return PictureFault::Truncated;
        headersEnd += 12;
    }
    // Offset 54 is 14 + 40. The 12 bytes are known to exist: the check above covers the 40-byte
    // header, and the next longer one, 52 bytes, already reaches offset 66.
    layout.RedMask = in.U32(54);
    layout.GreenMask = in.U32(58);
    layout.BlueMask = in.U32(62);
    // Each mask must be usable by itself, and no two may share a bit.
    if (!UsableMask(layout.RedMask, bits) || !UsableMask(layout.GreenMask, bits) ||
        !UsableMask(layout.BlueMask, bits) || (layout.RedMask & layout.GreenMask) != 0 ||
        (layout.RedMask & layout.BlueMask) != 0 || (layout.GreenMask & layout.BlueMask) != 0)
        return PictureFault::Unsupported;
    return PictureFault::None;
}

// The colour table of 1-, 4- and 8-bit pictures. It runs from the headers'
// end to the pixels at most; a file that declares more colours than fit
// there keeps those that do.
PictureFault CheckPalette(const InfoFields& f, std::uint32_t pixelOffset, std::size_t headersEnd,
                          BitmapFileLayout& layout) {
    const int bits = layout.BitCount;
    if (bits > 8) return PictureFault::None;
    const bool core = layout.HeaderSize == 12;
    const i64 full = i64{1} << bits;
    // A colour count of 0 stands for the full table, 2 to the power of the depth; a larger count
    // than that is cut to it.
    i64 declared = core || f.ColorsUsed == 0 ? full : std::min<i64>(f.ColorsUsed, full);
    layout.PaletteEntrySize = core ? 3 : 4;
    layout.PaletteOffset = headersEnd;
    // The subtraction is unsigned and relies on the caller having refused a pixelOffset below
    // headersEnd. With headers ending at 54 and pixels at 118, 64 bytes hold 16 four-byte entries,
    // even if 256 were declared. That the table lies inside the file follows later from
    // CheckPixels, as the pixels come after it.
    declared = std::min<i64>(declared, (pixelOffset - headersEnd) / layout.PaletteEntrySize);
    if (declared == 0) return PictureFault::Truncated;
    layout.PaletteEntries = static_cast<int>(declared);
    return PictureFault::None;
}

// The pixel rows, which must lie inside the file.
PictureFault CheckPixels(const Bytes& in, std::uint32_t pixelOffset, BitmapFileLayout& layout) {
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // gives 4 units, so 16 bytes.
    const i64 stride = (i64{layout.Width} * layout.BitCount + 31) / 32 * 4;
    const i64 pixelBytes = stride * layout.Height;
    if (static_cast<i64>(pixelOffset) + pixelBytes > static_cast<i64>(in.Size()))
        return PictureFault::Truncated;
    layout.PixelOffset = pixelOffset;
    layout.RowStride = static_cast<int>(stride);
    layout.PixelBytes = static_cast<std::size_t>(pixelBytes);
    return PictureFault::None;
}

} // namespace

// Runs the stages in a fixed order, each relying on the ones before: the depth must be accepted
// before the masks and the palette are judged by it, and the size before the pixel bytes are
// computed. The first fault ends the check. The offsets in the layout are good for reading the
// file only when Fault is None.
BitmapFileLayout CheckBitmapFile(std::span<const std::uint8_t> file) {
    const Bytes in(file);
    BitmapFileLayout layout;
    PictureFault fault = CheckHeaders(in, file, layout);
    if (fault != PictureFault::None) return Fail(layout, fault);
    const std::uint32_t pixelOffset = in.U32(10);
    InfoFields info = ReadInfo(in, layout);
    if ((fault = CheckDepth(layout)) != PictureFault::None) return Fail(layout, fault);
    if ((fault = CheckDimensions(info, layout)) != PictureFault::None) return Fail(layout, fault);
    std::size_t headersEnd = FileHeaderSize + static_cast<std::size_t>(layout.HeaderSize);
    if ((fault = CheckMasks(in, layout, headersEnd)) != PictureFault::None)
        return Fail(layout, fault);
    // Must come after CheckMasks, which may have moved headersEnd, and before CheckPalette, whose
    // subtraction would wrap otherwise.
    if (pixelOffset < headersEnd) return Fail(layout, PictureFault::NotBitmap);
    if ((fault = CheckPalette(info, pixelOffset, headersEnd, layout)) != PictureFault::None)
        return Fail(layout, fault);
    if ((fault = CheckPixels(in, pixelOffset, layout)) != PictureFault::None)
        return Fail(layout, fault);
    layout.Fault = PictureFault::None;
    return layout;
}

// Rewrites a checked file with a 40-byte header, whatever header it had, a full palette of
// four-byte entries and the pixels right behind. The layout must come from a faultless
// CheckBitmapFile on these same bytes, because the reads from file here are not checked again.
std::string NormalizedBitmapFile(std::span<const std::uint8_t> file,
                                 const BitmapFileLayout& layout) {
    const bool bitfields = layout.Compression == BiBitfields;
    const std::uint32_t masksSize = bitfields ? 12 : 0;
    // Room for every index the depth allows: 4 << 8 is 1024 bytes for 256 colours, which puts the
    // pixels of an 8-bit picture at 14 + 40 + 1024 = 1078.
    const std::uint32_t paletteSize = layout.BitCount <= 8 ? 4u << layout.BitCount : 0;
    const std::uint32_t pixelOffset = FileHeaderSize + 40 + masksSize + paletteSize;
    std::string out;
    out.reserve(pixelOffset + layout.PixelBytes);
    out += "BM";
    PutU32(out, static_cast<std::uint32_t>(pixelOffset + layout.PixelBytes));
    PutU32(out, 0);
    PutU32(out, pixelOffset);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(layout.Width));
    // The sign that CheckDimensions removed goes back in, since the rows are copied below in their
    // original order.
    PutU32(out, static_cast<std::uint32_t>(layout.TopDown ? -layout.Height : layout.Height));
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint32_t>(layout.BitCount));
    PutU32(out, bitfields ? BiBitfields : BiRgb);
    PutU32(out, static_cast<std::uint32_t>(layout.PixelBytes));
    PutU32(out, 2835); // 72 dots per inch, as metres
    PutU32(out, 2835);
    PutU32(out, paletteSize / 4);
    PutU32(out, 0);
    if (bitfields) {
        PutU32(out, layout.RedMask);
        PutU32(out, layout.GreenMask);
        PutU32(out, layout.BlueMask);
    }
    if (paletteSize) {
        // Zero-filled, so colours the file did not supply are black and a pixel that uses such an
        // index still finds an entry.
        std::string palette(paletteSize, '\0');
        for (int i = 0; i < layout.PaletteEntries; ++i) {
            const std::uint8_t* entry =
                file.data() + layout.PaletteOffset +
                static_cast<std::size_t>(i) * static_cast<std::size_t>(layout.PaletteEntrySize);
            // Three colour bytes go into each four-byte slot, which widens the core header's
            // three-byte entries; the fourth byte stays 0.
            std::memcpy(palette.data() + static_cast<std::size_t>(i) * 4, entry, 3);
        }
        out += palette;
    }
    out.append(reinterpret_cast<const char*>(file.data() + layout.PixelOffset), layout.PixelBytes);
    return out;
}

// Copies a part of source to (x, y) in dest, without scaling. Where the part reaches beyond the
// source, the destination is filled with black; what falls outside dest is dropped.
void CopyPicturePart(Bitmap24& dest, int x, int y, const Bitmap24& source, const Rect& part) {
    const i64 w = i64{part.Right} - part.Left, h = i64{part.Bottom} - part.Top;
    if (w <= 0 || h <= 0 || dest.Empty()) return;
    // The rows written could be read again later as source, so the copy is taken from a snapshot.
    // The snapshot is another object, so the call goes only one level deeper.
    if (&dest == &source) {
        const Bitmap24 copy(source);
        CopyPicturePart(dest, x, y, copy, part);
        return;
    }
    // The destination area, clipped to dest; then the part of it whose source
    // pixels exist.
    const i64 dx0 = std::max<i64>(x, 0), dx1 = std::min<i64>(x + w, dest.Width());
    const i64 dy0 = std::max<i64>(y, 0), dy1 = std::min<i64>(y + h, dest.Height());
    if (dx0 >= dx1 || dy0 >= dy1) return;
    const i64 offX = i64{part.Left} - x, offY = i64{part.Top} - y; // source = dest + off
    // With x = 10, a part from -4 to 6 and a source 3 wide, offX is -14 and the destination
    // columns are 10 to 19. cx0 becomes 14 and cx1 17: columns 10 to 13 turn black, 14 to 16 take
    // source columns 0 to 2, and 17 to 19 turn black.
    const i64 cx0 = std::max<i64>(dx0, -offX), cx1 = std::min<i64>(dx1, source.Width() - offX);
    const std::size_t rowBytes = static_cast<std::size_t>(dx1 - dx0) * 3;
    for (i64 dy = dy0; dy < dy1; ++dy) {
        std::uint8_t* row = dest.Row(static_cast<int>(dy)) + dx0 * 3;
        const i64 sy = dy + offY;
        // No source pixel falls on this row. Past this test dx0 <= cx0 < cx1 <= dx1 holds, so none
        // of the lengths below is negative before its cast to an unsigned size.
        if (sy < 0 || sy >= source.Height() || cx0 >= cx1) {
            std::memset(row, 0, rowBytes);
            continue;
        }
        std::memset(row, 0, static_cast<std::size_t>(cx0 - dx0) * 3);
        std::memcpy(dest.Row(static_cast<int>(dy)) + cx0 * 3,
                    source.Row(static_cast<int>(sy)) + (cx0 + offX) * 3,
                    static_cast<std::size_t>(cx1 - cx0) * 3);
        std::memset(dest.Row(static_cast<int>(dy)) + cx1 * 3, 0,
                    static_cast<std::size_t>(dx1 - cx1) * 3);
    }
}

// Builds a complete 24-bit bitmap file in memory; the pixels start at 54, right after the 14-byte
// file header and the 40-byte info header.
std::string BitmapFileBytes(const Bitmap24& b) {
    const int stride = DibStride(b.Width());
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * b.Height());
    std::string out;
    out += "BM";
    PutU32(out, 54 + pixels);
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(b.Width()));
    PutU32(out, static_cast<std::uint32_t>(b.Height()));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, pixels);
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    // The height was written as positive, which means bottom-up, so the last row goes first.
    for (int y = b.Height() - 1; y >= 0; --y) {
        std::string row(reinterpret_cast<const char*>(b.Row(y)),
                        static_cast<std::size_t>(b.Width()) * 3);
        // Only the pixels are taken from the bitmap; the padding up to the stride is written as
        // zeros.
        row.resize(static_cast<std::size_t>(stride), '\0');
        out += row;
    }
    return out;
}

} // namespace plat
