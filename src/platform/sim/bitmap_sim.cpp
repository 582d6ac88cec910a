// Implements: the pixel storage of plat::Bitmap24 for the simulation, plain
// zeroed memory; there is no OS bitmap behind it, so the native handle is 0.
#include <cstddef>
#include <memory>

#include "platform/bitmap.h"

namespace plat::backend {

struct PixelStore {
    std::unique_ptr<std::uint8_t[]> Bytes;
};

void PixelStoreDeleter::operator()(PixelStore* store) const noexcept {
    std::default_delete<PixelStore>()(store);
}

PixelStorePtr AllocatePixels(int, int height, int stride, std::uint8_t*& pixels) {
    PixelStorePtr store(std::make_unique<PixelStore>().release());
    store->Bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(stride) *
                                                    static_cast<std::size_t>(height));
    pixels = store->Bytes.get();
    return store;
}

std::uintptr_t NativeHandle(const PixelStore*) noexcept {
    return 0;
}

} // namespace plat::backend
