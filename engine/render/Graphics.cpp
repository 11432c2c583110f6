#include "engine/render/Graphics.h"

#include "engine/render/detail/FrameQueue.h"

namespace engine {

void Graphics::DrawMeshInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices, const Color* colors,
                                 int count) {
    if (count <= 0 || !matrices) return;
    detail::FrameQueue& q = detail::FrameQueue::Get();
    for (int i = 0; i < count; ++i)
        q.items.push_back({&mesh, &material, {matrices[i], colors ? colors[i] : Color::white()}});
}

void Graphics::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, Color color) {
    detail::FrameQueue::Get().items.push_back({&mesh, &material, {matrix, color}});
}

int Graphics::queuedInstanceCount() { return static_cast<int>(detail::FrameQueue::Get().items.size()); }

void Graphics::ClearQueue() { detail::FrameQueue::Get().items.clear(); }

}  // namespace engine
