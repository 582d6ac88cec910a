#pragma once
// What tests see of the simulation's worker threads.
namespace plat::sim {

// Worker threads started by StartWorker that have not ended yet. A test waits
// for 0 before it checks what a cancelled or dropped request left behind.
int RunningWorkers();

} // namespace plat::sim
