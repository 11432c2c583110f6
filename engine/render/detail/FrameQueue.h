// Draws queued through Graphics for the next render (kept between frames for their memory).
//
// Instances are stored as runs: consecutive draws of one mesh and material share a run, which keeps
// the box around all its instances, so the render tests a whole run against a camera at once (a
// particle system's sprites are one run) and only looks at single instances of a run that crosses
// the edge of the view.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/detail/RenderBackend.h"

namespace engine::detail {

struct QueuedRun {
    const Mesh* mesh;
    const Material* material;
    uint32_t first, count;  // in FrameQueue::instances
    Vector3 lo, hi;         // the box around every instance's world bounds
};

struct FrameQueue {
    // The first `used` are this frame's; the storage only grows (it is written in place, never
    // constructed instance by instance).
    std::vector<Instance> instances;
    size_t used = 0;
    std::vector<QueuedRun> runs;
    static FrameQueue& Get() {
        static FrameQueue q;
        return q;
    }
    // Room for `count` more instances; returns where they go.
    Instance* Grow(size_t count) {
        if (used + count > instances.size()) instances.resize(std::max(instances.size() * 2, used + count));
        Instance* at = instances.data() + used;
        used += count;
        return at;
    }
    void Clear() {
        used = 0;
        runs.clear();
    }
};

}  // namespace engine::detail
