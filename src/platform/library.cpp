/*
 * Keeps a single teardown callback for library unload; with none registered, running it does
 * nothing.
 */
#include "platform/library.h"

#include "platform/errors.h"

namespace plat {

namespace {
void (*detachHook)() = nullptr;
} // namespace

void OnLibraryDetach(void (*hook)()) {
    detachHook = hook;
}

void RunLibraryDetach() noexcept {
    if (detachHook) Guarded(detachHook);
}

} // namespace plat
