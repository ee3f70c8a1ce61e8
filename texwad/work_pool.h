// A small pool of threads that share out the items of one job at a time, so that a pass
// reads and encodes its images on every core. Which thread runs an item never shows in
// the result: each item writes only what belongs to it.
#pragma once

namespace texwad {

// One item of a job.
using ItemJob = void (*)(void* context, int item);

// Starts the pool's threads (one fewer than the processor's cores); a pool that is
// already running is kept.
void startWorkPool();

// Runs job(context, i) for every i in [0, count) on the pool's threads and the calling
// thread, and returns once every item is done. Without a running pool the calling
// thread runs them all.
void runOnAllCores(ItemJob job, void* context, int count);

// Ends the pool's threads.
void stopWorkPool();

} // namespace texwad
