#pragma once
// The simulated system's side of the plug-in library's lifetime.

namespace plat::sim {

// Unloads the plug-in's library as FreeLibrary does: runs the hook registered
// with OnLibraryDetach, inside Guarded.
void DetachLibrary();

} // namespace plat::sim
