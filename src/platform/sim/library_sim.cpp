// Implements: the unloading of the plug-in's library by the simulated host,
// which runs the detach hook as the system does at FreeLibrary.
#include "platform/sim/library_sim.h"

#include "platform/library.h"

namespace plat::sim {

void DetachLibrary() {
    RunLibraryDetach();
}

} // namespace plat::sim
