#pragma once
// A 24-bit bitmap in the layout of a top-down Windows DIB: three bytes per
// pixel in the order blue, green, red; row 0 is the top row; every row starts
// on a 4-byte boundary and the rows follow each other without gaps, so the
// whole picture can be handed to the OS as one block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/types.h"

namespace plat {

namespace backend {

// The storage of a bitmap's pixels as a backend provides it: plain memory in
// the simulation, a DIB section on Win32 (so that GDI can draw into it).
struct PixelStore;
struct PixelStoreDeleter {
    void operator()(PixelStore* store) const noexcept;
};
using PixelStorePtr = std::unique_ptr<PixelStore, PixelStoreDeleter>;

// Allocates zeroed (black) storage of stride * height bytes for a bitmap of
// width x height pixels and sets pixels to its first byte. Throws
// std::bad_alloc when the memory or the OS bitmap cannot be had.
PixelStorePtr AllocatePixels(int width, int height, int stride, std::uint8_t*& pixels);

// The OS handle of the storage (an HBITMAP on Win32), 0 where there is none.
std::uintptr_t NativeHandle(const PixelStore* store) noexcept;

} // namespace backend

class Bitmap24 {
public:
    // Largest width or height, and largest picture in bytes, accepted; larger
    // requests throw std::length_error. Far beyond any screen, and small
    // enough that no row offset overflows a 32-bit address computation.
    static constexpr int MaxSide = 1 << 15;
    static constexpr std::int64_t MaxBytes = std::int64_t{1} << 29;

    Bitmap24() = default;
    // A black bitmap; negative sizes count as 0.
    Bitmap24(int width, int height);
    Bitmap24(const Bitmap24& other);
    Bitmap24& operator=(const Bitmap24& other);
    Bitmap24(Bitmap24&& other) noexcept;
    Bitmap24& operator=(Bitmap24&& other) noexcept;
    ~Bitmap24() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bytes per row: Width() * 3 rounded up to a multiple of 4.
    int Stride() const { return stride_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    Rect Bounds() const { return Rect{0, 0, width_, height_}; }

    // Row y from the top; y must lie in 0 .. Height() - 1.
    std::uint8_t* Row(int y) { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    const std::uint8_t* Row(int y) const {
        return data_ + static_cast<std::ptrdiff_t>(y) * stride_;
    }
    // The first row, followed by all the others; null for an empty bitmap.
    std::uint8_t* Data() { return data_; }
    const std::uint8_t* Data() const { return data_; }

    // Pixels outside the bitmap read as 0 (black) and are never written.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Fills the whole bitmap with one colour.
    void Fill(Color color);
    // Fills the part of r that lies inside the bitmap (Right and Bottom
    // exclusive; an inverted rectangle is empty).
    void FillRect(const Rect& r, Color color);

    // Changes the size and keeps the pixels that lie inside both the old and
    // the new size at their place; pixels that are new are black.
    void Resize(int width, int height);

    // The backend's handle of the pixel storage (an HBITMAP of a DIB section
    // on Win32); 0 in the simulation and for an empty bitmap.
    std::uintptr_t NativeHandle() const noexcept { return backend::NativeHandle(store_.get()); }

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::uint8_t* data_ = nullptr; // owned by store_
    backend::PixelStorePtr store_;
};

// The common part of two rectangles; an empty result has Right <= Left or
// Bottom <= Top.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
}
constexpr bool IsEmpty(const Rect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

// Whether the point lies in the rectangle (right and bottom edges excluded).
constexpr bool Contains(const Rect& r, Point p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// One colour as four pixels' bytes (blue, green, red, four times): twelve
// bytes, a whole number of words. Because the pattern repeats every three
// bytes, it may be stored at any pixel's offset, so a run of pixels is written
// as a few word stores (the last one overlapping the one before) rather than
// one store per byte: the cost of glyph spans and row fills.
class PixelPattern {
public:
    explicit PixelPattern(Color color) {
        for (int i = 0; i < 12; i += 3) {
            bytes_[i] = static_cast<std::uint8_t>(BlueOf(color));
            bytes_[i + 1] = static_cast<std::uint8_t>(GreenOf(color));
            bytes_[i + 2] = static_cast<std::uint8_t>(RedOf(color));
        }
    }
    // Sets count pixels from p on.
    void Fill(std::uint8_t* p, std::size_t count) const {
        const std::size_t bytes = count * 3;
        switch (count) {
        case 0:
            return;
        case 1:
            std::memcpy(p, bytes_, 3);
            return;
        case 2:
            std::memcpy(p, bytes_, 6);
            return;
        case 3:
            std::memcpy(p, bytes_, 9);
            return;
        default:
            for (std::size_t done = 0; done + 12 < bytes; done += 12)
                std::memcpy(p + done, bytes_, 12);
            std::memcpy(p + bytes - 12, bytes_, 12);
        }
    }

private:
    std::uint8_t bytes_[12];
};

// Sets count pixels from p on to one colour; long rows double the filled part
// with each copy.
void FillPixels(std::uint8_t* p, std::size_t count, Color color);

// Bytes per row of a 24-bit DIB of the given width.
constexpr int DibStride(int width) {
    return (width * 3 + 3) & ~3;
}

} // namespace plat
