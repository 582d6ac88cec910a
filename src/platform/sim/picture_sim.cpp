// Implements: plat::LoadBitmapFile, plat::LoadBuiltinBitmap and the decoding
// of checked bitmap bytes with stb_image (its BMP decoder only, from memory).
// The built-in pictures are the resources' bitmap files, embedded as bytes by
// the build (builtin_pictures.cpp, generated).
// Not yet: nothing left out.
#include "platform/sim/picture_sim.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/files.h"
#include "platform/sim/desktop.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

// Defined in the generated builtin_pictures.cpp.
namespace plat::sim::builtin {
extern const std::uint8_t SkinBmp[];
extern const std::size_t SkinBmpSize;
extern const std::uint8_t AboutLogoBmp[];
extern const std::size_t AboutLogoBmpSize;
} // namespace plat::sim::builtin

namespace plat {

namespace {

static_assert(STBI_MAX_DIMENSIONS == MaxPictureSide);

struct StbFree {
    void operator()(stbi_uc* pixels) const noexcept { stbi_image_free(pixels); }
};

std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

namespace sim {

LoadedPicture DecodeBitmapBytes(std::span<const std::uint8_t> bytes) noexcept {
    LoadedPicture result;
    try {
        const BitmapFileLayout layout = CheckBitmapFile(bytes);
        if (layout.Fault != PictureFault::None) {
            result.Fault = layout.Fault;
            return result;
        }
        // stb_image reads the colour table by the pixel offset and wants the
        // pixels right after the headers; the normalised file gives it that.
        const std::string plain = NormalizedBitmapFile(bytes, layout);
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<stbi_uc, StbFree> rgb(
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(plain.data()),
                                  static_cast<int>(plain.size()), &width, &height, &channels, 3));
        if (!rgb || width != layout.Width || height != layout.Height) {
            result.Fault = PictureFault::Undecodable;
            return result;
        }
        Bitmap24 picture(width, height);
        const stbi_uc* from = rgb.get();
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = picture.Row(y);
            for (int x = 0; x < width; ++x, from += 3) {
                row[x * 3] = from[2];
                row[x * 3 + 1] = from[1];
                row[x * 3 + 2] = from[0];
            }
        }
        result.Picture = std::move(picture);
    } catch (...) {
        // Only memory can run out here; the picture is simply not had.
        result = LoadedPicture{};
        result.Fault = PictureFault::Undecodable;
    }
    return result;
}

} // namespace sim

LoadedPicture LoadBitmapFile(const std::string& path) noexcept {
    LoadedPicture failed;
    std::string bytes;
    try {
        // A file too large to be a picture is refused before it is read.
        std::error_code ec;
        const auto size = std::filesystem::file_size(sim::Desktop::Current().MapPath(path), ec);
        if (!ec && size > static_cast<std::uintmax_t>(MaxPictureFileBytes)) {
            failed.Fault = PictureFault::BadSize;
            return failed;
        }
        bytes = ReadFileBytes(path);
    } catch (...) {
        failed.Fault = PictureFault::Unreadable;
        return failed;
    }
    return sim::DecodeBitmapBytes(AsBytes(bytes));
}

Bitmap24 LoadBuiltinBitmap(BuiltinPicture which) {
    const bool skin = which == BuiltinPicture::Skin;
    const std::span<const std::uint8_t> bytes =
        skin ? std::span(sim::builtin::SkinBmp, sim::builtin::SkinBmpSize)
             : std::span(sim::builtin::AboutLogoBmp, sim::builtin::AboutLogoBmpSize);
    LoadedPicture loaded = sim::DecodeBitmapBytes(bytes);
    if (!loaded.Ok())
        throw std::runtime_error(std::string("Built-in picture missing: ") +
                                 Describe(loaded.Fault));
    return std::move(loaded.Picture);
}

} // namespace plat
