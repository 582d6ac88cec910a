// The Win32 entry point of Cantix.dll. Library start runs at the first
// winampVisGetHeader call, outside the loader lock, because creating windows
// inside DllMain is unsafe; unload destroys the forms.
#include <windows.h>

#include "host/plugin.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At process exit (reserved non-null) the windows die with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) cantix::LibraryUnload();
    return TRUE;
}
