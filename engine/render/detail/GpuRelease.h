// Hand-off of GPU names from CPU-side resources that die to the back-end that owns them; the GL
// back-end deletes them at the start of its next frame, when its context is current.
#pragma once
#include <cstdint>
#include <vector>

namespace engine::detail {

void QueueMeshRelease(uint32_t handle);
void QueueTextureRelease(uint32_t handle);
// The queued names (the GL back-end drains them).
std::vector<uint32_t>& PendingMeshReleases();
std::vector<uint32_t>& PendingTextureReleases();

}  // namespace engine::detail
