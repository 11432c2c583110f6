// Routes Bullet's allocations through size-class free lists, so that the bodies, broadphase nodes and
// pair arrays Bullet makes and drops while objects switch on and off reuse memory instead of reaching
// the system allocator during play. Memory taken by the pool is kept for the life of the process.
#pragma once
#include <cstddef>

namespace engine::detail {

// Installs the pool as Bullet's allocator. Idempotent; must run before the first Bullet allocation.
void InstallBulletMemory();
// Bytes the pool has taken from the system so far (blocks in use or on free lists).
size_t BulletMemoryReserved();

}  // namespace engine::detail
