#pragma once
// The module that holds the backend's code.
#include <windows.h>

namespace plat::win32 {

// The DLL when the backend is linked into the plug-in, the program itself in
// the test programs. Window classes and the windows made from them belong to
// a module, so they must name this handle.
inline HINSTANCE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnModule), &module);
    return module;
}

} // namespace plat::win32
