#pragma once
// The plug-in library's own lifetime as the system reports it.

namespace plat {

// Registers what runs when the library is unloaded while its process goes on
// (FreeLibrary on Win32): the plug-in's teardown. At process exit it does not
// run: the windows die with the process. A later call replaces the hook.
void OnLibraryDetach(void (*hook)());

// Runs the registered hook inside Guarded, so no exception leaves it. Called
// by the backend when the system unloads the library.
void RunLibraryDetach() noexcept;

} // namespace plat
