// Implements: PNG writing and reading of Bitmap24 and form snapshots, over
// libpng's simplified interface (which keeps libpng's error jumps inside
// libpng).
#include "platform/sim/snapshot.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/sim/desktop.h"
#include "platform/window.h"

namespace plat::sim {

namespace {

// Frees what libpng holds for an image on every way out.
struct ImageScope {
    png_image Image;
    ImageScope() {
        std::memset(&Image, 0, sizeof Image);
        Image.version = PNG_IMAGE_VERSION;
    }
    ~ImageScope() { png_image_free(&Image); }
    ImageScope(const ImageScope&) = delete;
    ImageScope& operator=(const ImageScope&) = delete;
};

std::string Reason(const png_image& image) {
    return image.message[0] ? std::string(": ") + image.message : std::string();
}

} // namespace

void WritePng(const Bitmap24& bitmap, const std::string& realPath) {
    if (bitmap.Empty()) throw IoError("Cannot write an empty picture to " + realPath);
    // The bitmap's rows are padded to 4 bytes; libpng wants whole pixels
    // between rows, so they are packed first.
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * 3;
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(packed.data() + rowBytes * static_cast<std::size_t>(y), bitmap.Row(y),
                    rowBytes);

    ImageScope scope;
    scope.Image.width = static_cast<png_uint_32>(bitmap.Width());
    scope.Image.height = static_cast<png_uint_32>(bitmap.Height());
    scope.Image.format = PNG_FORMAT_BGR;
    if (!png_image_write_to_file(&scope.Image, realPath.c_str(), 0, packed.data(),
                                 static_cast<png_int_32>(rowBytes), nullptr))
        throw IoError("Cannot write " + realPath + Reason(scope.Image));
}

Bitmap24 ReadPng(const std::string& realPath) {
    ImageScope scope;
    if (!png_image_begin_read_from_file(&scope.Image, realPath.c_str()))
        throw IoError("Cannot read " + realPath + Reason(scope.Image));
    if (scope.Image.width > static_cast<png_uint_32>(Bitmap24::MaxSide) ||
        scope.Image.height > static_cast<png_uint_32>(Bitmap24::MaxSide) ||
        std::int64_t{scope.Image.width} * scope.Image.height * 3 > Bitmap24::MaxBytes)
        throw IoError("Picture too large: " + realPath);
    scope.Image.format = PNG_FORMAT_BGR;
    const std::size_t rowBytes = static_cast<std::size_t>(scope.Image.width) * 3;
    std::vector<std::uint8_t> packed(rowBytes * scope.Image.height);
    // Black behind transparent pixels, the colour a fresh bitmap has.
    png_color background{0, 0, 0};
    if (!png_image_finish_read(&scope.Image, &background, packed.data(),
                               static_cast<png_int_32>(rowBytes), nullptr))
        throw IoError("Cannot read " + realPath + Reason(scope.Image));

    Bitmap24 bitmap(static_cast<int>(scope.Image.width), static_cast<int>(scope.Image.height));
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(bitmap.Row(y), packed.data() + rowBytes * static_cast<std::size_t>(y),
                    rowBytes);
    return bitmap;
}

void SnapshotPng(Form& form, const std::string& realPath) {
    Desktop::Window* window = Desktop::Current().Find(form.Handle());
    Bitmap24 unlisted; // a form of another desktop: painted for this one shot
    Bitmap24& back = window ? window->Back : unlisted;
    if (back.Width() != form.Width() || back.Height() != form.Height()) {
        back = Bitmap24();
        back = Bitmap24(form.Width(), form.Height());
    }
    form.PaintWindow(back);
    WritePng(back, realPath);
}

} // namespace plat::sim
