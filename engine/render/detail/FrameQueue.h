// Draws queued through Graphics for the next render (kept between frames for its memory).
#pragma once
#include <vector>

#include "engine/render/detail/RenderBackend.h"

namespace engine::detail {

struct QueuedDraw {
    const Mesh* mesh;
    const Material* material;
    Instance instance;
};

struct FrameQueue {
    std::vector<QueuedDraw> items;
    static FrameQueue& Get() {
        static FrameQueue q;
        return q;
    }
};

}  // namespace engine::detail
