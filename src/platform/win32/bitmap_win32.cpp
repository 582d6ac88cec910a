// Implements: the pixel storage of plat::Bitmap24 as a top-down 24-bit DIB
// section, so that GDI (the text output) draws straight into a bitmap's
// pixels while the portable code reads and writes the same bytes.
#include <windows.h>

#include <cstring>
#include <new>

#include "platform/bitmap.h"
#include "platform/win32/dib.h"

namespace plat::backend {

struct PixelStore {
    HBITMAP Bitmap = nullptr;
    ~PixelStore() {
        if (Bitmap) DeleteObject(Bitmap);
    }
};

void PixelStoreDeleter::operator()(PixelStore* store) const noexcept {
    std::default_delete<PixelStore>()(store);
}

PixelStorePtr AllocatePixels(int width, int height, int stride, std::uint8_t*& pixels) {
    const BITMAPINFO info = plat::win32::TopDownDib24(width, height);
    void* bits = nullptr;
    PixelStorePtr store(std::make_unique<PixelStore>().release());
    store->Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!store->Bitmap || !bits) throw std::bad_alloc();
    // A DIB section's rows are padded to 32-bit words, the layout the portable
    // code assumes; the memory is zeroed here rather than trusting the OS.
    pixels = static_cast<std::uint8_t*>(bits);
    std::memset(pixels, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    return store;
}

std::uintptr_t NativeHandle(const PixelStore* store) noexcept {
    return store ? reinterpret_cast<std::uintptr_t>(store->Bitmap) : 0;
}

} // namespace plat::backend
