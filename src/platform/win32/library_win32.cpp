// Implements: the library's entry point DllMain, which runs the registered
// detach hook when the library is unloaded outside process exit. Library start
// is not run here: creating windows under the loader lock is unsafe, so the
// plug-in starts at its first export call instead.
#include <windows.h>

#include "platform/library.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At process exit (reserved non-null) the windows die with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) plat::RunLibraryDetach();
    return TRUE;
}
