#pragma once
// Pictures from files and from the plug-in's own built-in resources, as 24-bit
// bitmaps.
//
// Supported files: Windows bitmaps ("BM") with a BITMAPCOREHEADER (12 bytes),
// BITMAPINFOHEADER (40), its 52- and 56-byte extensions, BITMAPV4HEADER (108)
// or BITMAPV5HEADER (124); 1, 4 and 8 bits per pixel with a colour table, 24
// bits, and 16 or 32 bits either plain (BI_RGB: 5-5-5 and 8-8-8 with the top
// byte ignored) or with colour masks (BI_BITFIELDS, at most 8 bits a channel);
// bottom-up or top-down rows. Not supported: run-length encoded bitmaps,
// embedded JPEG or PNG, colour masks wider than 8 bits. Alpha is dropped.
//
// Every file is checked before any decoder sees it: its headers, its colour
// table, its pixel array offset and the row stride times the height against the
// file's real size, and its dimensions against the limits below. A truncated,
// bogus or oversized file is refused with a reason and never decoded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace plat {

// Why a picture could not be had; None for a picture that loaded.
enum class PictureFault {
    None,
    Unreadable,  // the file cannot be opened or read
    NotBitmap,   // no "BM" signature or too short for the headers
    Unsupported, // a header size, depth or compression we do not decode
    BadSize,     // zero, negative or oversized dimensions, or a bad plane count
    Truncated,   // the colour table or the pixel rows lie beyond the end
    Undecodable, // passed the checks, but the decoder refused it
};

// A short English description of the fault, for notes and test messages.
const char* Describe(PictureFault fault);

// Limits for a picture file. A skin is a few hundred pixels a side; these
// leave plenty of room while keeping the decoded picture below 50 MB.
inline constexpr int MaxPictureSide = 8192;
inline constexpr std::int64_t MaxPicturePixels = std::int64_t{1} << 24;
inline constexpr std::int64_t MaxPictureFileBytes = std::int64_t{1} << 26;

// What the checks found in a bitmap file. All offsets are from the file's
// start and lie inside the file when Fault is None.
struct BitmapFileLayout {
    PictureFault Fault = PictureFault::NotBitmap;
    int HeaderSize = 0; // 12, 40, 52, 56, 108 or 124
    int Width = 0;
    int Height = 0; // always positive; TopDown tells the row order
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = 0; // 0 BI_RGB or 3 BI_BITFIELDS
    // Colour masks of 16- and 32-bit pixels (the defaults for BI_RGB).
    std::uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;
    // The colour table of 1-, 4- and 8-bit pictures: its offset, its number of
    // entries and the bytes per entry (3 for a core header, 4 otherwise).
    std::size_t PaletteOffset = 0;
    int PaletteEntries = 0;
    int PaletteEntrySize = 0;
    std::size_t PixelOffset = 0;
    int RowStride = 0;          // bytes per row in the file, a multiple of 4
    std::size_t PixelBytes = 0; // RowStride * Height
};

// Checks a whole bitmap file held in memory. Never reads outside bytes.
BitmapFileLayout CheckBitmapFile(std::span<const std::uint8_t> bytes);

// The same file rewritten into the one plain form a decoder needs to handle:
// a 40-byte info header, the colour masks after it for BI_BITFIELDS, a full
// colour table (2^BitCount entries of 4 bytes; entries the file lacks are
// black) for 1-, 4- and 8-bit pictures, then exactly the pixel rows. layout
// must be the result of CheckBitmapFile on bytes with Fault None.
std::string NormalizedBitmapFile(std::span<const std::uint8_t> bytes,
                                 const BitmapFileLayout& layout);

// A picture, or the reason there is none (then Picture is empty).
struct LoadedPicture {
    Bitmap24 Picture;
    PictureFault Fault = PictureFault::None;
    bool Ok() const { return Fault == PictureFault::None; }
};

// Loads a bitmap file by its Windows path name. Never throws: a missing,
// unreadable, truncated or foreign file (and running out of memory) comes back
// as a fault with an empty picture.
LoadedPicture LoadBitmapFile(const std::string& path) noexcept;

// The pictures built into the plug-in: the default skin (178 x 81, laid out
// like every skin file) and the logo of the about screen (70 x 65).
enum class BuiltinPicture { Skin, AboutLogo };

// The picture as a 24-bit bottom-up Windows bitmap file with a
// BITMAPINFOHEADER, the form the built-in pictures and skin packs take.
std::string BitmapFileBytes(const Bitmap24& picture);

// A fresh copy of a built-in picture. Throws std::runtime_error if the picture
// is missing from the binary (a build fault, never a user's).
Bitmap24 LoadBuiltinBitmap(BuiltinPicture which);

// Copies part of source (Right and Bottom exclusive) one to one into dest with
// its top-left corner at (x, y), clipped to dest. Pixels of part that lie
// outside source come out black, so a skin smaller than its layout shows black
// where it has no pixels. An inverted part copies nothing.
void CopyPicturePart(Bitmap24& dest, int x, int y, const Bitmap24& source, const Rect& part);

} // namespace plat
