// Fuzzes the checks of bitmap files and the simulation's decoder behind them
// on arbitrary bytes. Beyond the sanitizers' checks it asserts what every
// result must satisfy: a file is decoded exactly when it passes the checks
// (or the decoder refuses it after them), a picture has the checked size,
// and the pieces of a skin cut from it keep black wherever it has no pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/bitmap.h"
#include "platform/picture.h"
#include "platform/sim/picture_sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const plat::BitmapFileLayout layout = plat::CheckBitmapFile(bytes);
    const plat::LoadedPicture loaded = plat::sim::DecodeBitmapBytes(bytes);
    if (layout.Fault != plat::PictureFault::None) {
        if (loaded.Fault != layout.Fault || !loaded.Picture.Empty()) std::abort();
        return 0;
    }
    if (layout.PixelOffset + layout.PixelBytes > size) std::abort();
    if (!loaded.Ok()) {
        if (loaded.Fault != plat::PictureFault::Undecodable) std::abort();
        return 0;
    }
    const plat::Bitmap24& picture = loaded.Picture;
    if (picture.Width() != layout.Width || picture.Height() != layout.Height) std::abort();

    // A piece larger than the picture, cut from its lower right: the part
    // beyond the picture is black, the part inside matches it.
    plat::Bitmap24 piece(25, 20);
    piece.Fill(plat::Rgb(1, 2, 3));
    const int left = picture.Width() - 10, top = picture.Height() - 8;
    plat::CopyPicturePart(piece, 0, 0, picture, plat::Rect{left, top, left + 25, top + 20});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 25; ++x)
            if (piece.Pixel(x, y) != picture.Pixel(left + x, top + y)) std::abort();
    return 0;
}
