/*
 * Keeps the pixel memory of a 24-bit bitmap and fills runs of it with one colour. Allocation
 * happens only in Resize, which the sizing constructor calls and the copy constructor reaches
 * through it; copy assignment builds a copy and moves it in. data_ points into the block that
 * store_ owns, so both are replaced together, and data_ is null whenever a side is 0. FillRect
 * clips, has FillPixels write the top row and copies that row downward.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace plat {

namespace {

int CheckedSide(int side) {
    if (side < 0) return 0;
    if (side > Bitmap24::MaxSide) throw std::length_error("Bitmap size too large");
    return side;
}

} // namespace

void FillPixels(std::uint8_t* p, std::size_t count, Color color) {
    const PixelPattern pattern(color);
    constexpr std::size_t Seed = 16; // pixels written from the pattern
    if (count <= Seed) {
        pattern.Fill(p, count);
        return;
    }
    pattern.Fill(p, Seed);
    const std::size_t bytes = count * 3;
    // Each pass copies at most what is already filled, so source and target never overlap. For 100
    // pixels (300 bytes) done goes 48, 96, 192, 300.
    for (std::size_t done = Seed * 3; done < bytes;) {
        const std::size_t n = std::min(done, bytes - done);
        std::memcpy(p + done, p, n);
        done += n;
    }
}

Bitmap24::Bitmap24(int width, int height) {
    Resize(width, height);
}

// Equal widths give equal strides, so one block copy takes all rows with their padding.
Bitmap24::Bitmap24(const Bitmap24& other) : Bitmap24(other.width_, other.height_) {
    if (data_)
        std::memcpy(data_, other.data_,
                    static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_));
}

Bitmap24& Bitmap24::operator=(const Bitmap24& other) {
    if (this != &other) {
        // Copying first means that a failed allocation throws before this bitmap has changed.
        Bitmap24 copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Bitmap24::Bitmap24(Bitmap24&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      stride_(std::exchange(other.stride_, 0)), data_(std::exchange(other.data_, nullptr)),
      store_(std::move(other.store_)) {}

Bitmap24& Bitmap24::operator=(Bitmap24&& other) noexcept {
    if (this != &other) {
        // The source is left as an empty 0 x 0 bitmap; a data_ left behind would point into
        // storage it no longer owns.
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        stride_ = std::exchange(other.stride_, 0);
        data_ = std::exchange(other.data_, nullptr);
        store_ = std::move(other.store_);
    }
    return *this;
}

Color Bitmap24::Pixel(int x, int y) const {
    if (!Contains(x, y)) return 0;
    const std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    return Rgb(p[2], p[1], p[0]);
}

void Bitmap24::SetPixel(int x, int y, Color color) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * 3;
    p[0] = static_cast<std::uint8_t>(BlueOf(color));
    p[1] = static_cast<std::uint8_t>(GreenOf(color));
    p[2] = static_cast<std::uint8_t>(RedOf(color));
}

void Bitmap24::Fill(Color color) {
    FillRect(Bounds(), color);
}

void Bitmap24::FillRect(const Rect& r, Color color) {
    const Rect area = Intersect(r, Bounds());
    if (IsEmpty(area)) return;
    std::uint8_t* first = Row(area.Top) + static_cast<std::ptrdiff_t>(area.Left) * 3;
    const std::size_t bytes = static_cast<std::size_t>(area.Width()) * 3;
    FillPixels(first, static_cast<std::size_t>(area.Width()), color);
    for (int y = area.Top + 1; y < area.Bottom; ++y)
        std::memcpy(Row(y) + static_cast<std::ptrdiff_t>(area.Left) * 3, first, bytes);
}

void Bitmap24::Resize(int width, int height) {
    width = CheckedSide(width);
    height = CheckedSide(height);
    if (width == width_ && height == height_) return;
    // The non-zero side is still remembered: 5 x 0 keeps width 5 and stride 16, without storage.
    if (width == 0 || height == 0) {
        store_.reset();
        data_ = nullptr;
        width_ = width;
        height_ = height;
        stride_ = DibStride(width);
        return;
    }
    const int stride = DibStride(width);
    // The product needs 64 bits: 32768 x 32768 passes both side checks but takes 98304 * 32768
    // bytes, beyond a 32-bit int.
    if (static_cast<std::int64_t>(stride) * height > MaxBytes)
        throw std::length_error("Bitmap size too large");

    std::uint8_t* pixels = nullptr;
    // No member has changed yet, so a throw here leaves the old picture whole.
    backend::PixelStorePtr store = backend::AllocatePixels(width, height, stride, pixels);
    // A bitmap with no pixels (one side 0) has nothing to keep, whatever
    // its other side.
    const int keepRows = data_ ? std::min(height, height_) : 0;
    // Padding is left out and rows go singly because strides may differ: from width 5 to 3 the
    // stride drops from 16 to 12, and 9 bytes a row are kept.
    const std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
    for (int y = 0; y < keepRows; ++y)
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * stride, Row(y), keepBytes);

    // This frees the old pixels, so it must follow the copy loop, which reads them through Row.
    store_ = std::move(store);
    data_ = pixels;
    width_ = width;
    height_ = height;
    stride_ = stride;
}

} // namespace plat
