#include "platform/errors.h"

namespace plat {

bool RepeatFilter::Admit(const std::string& text, std::uint64_t nowMs) {
    // Texts quiet for the whole period are forgotten, so the map holds only
    // the failures of the last QuietMs.
    std::erase_if(lastSeen_, [&](const auto& entry) { return nowMs - entry.second >= QuietMs; });
    const auto [it, isNew] = lastSeen_.try_emplace(text, nowMs);
    it->second = nowMs;
    return isNew;
}

} // namespace plat
