// The shared text engine, the same for both backends: made on first use and
// ended by ReleaseShared, so that a library unload leaves no engine behind.
#include <memory>

#include "platform/text.h"

namespace plat {

namespace {
std::unique_ptr<TextEngine>& SharedSlot() {
    static std::unique_ptr<TextEngine> slot;
    return slot;
}
} // namespace

TextEngine& TextEngine::Shared() {
    std::unique_ptr<TextEngine>& slot = SharedSlot();
    if (!slot) slot = std::make_unique<TextEngine>();
    return *slot;
}

void TextEngine::ReleaseShared() noexcept {
    SharedSlot().reset();
}

} // namespace plat
