#pragma once
// The module that holds this code: the DLL when it is linked into the
// plug-in, the program itself in the test programs. Window classes and
// resources belong to a module, so ours are registered and found with this
// handle, never with the host program's.
#include <windows.h>

namespace plat::win32 {

inline HMODULE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnModule), &module);
    return module;
}

} // namespace plat::win32
