/*
 * Collects mesh draws for the coming render in one shared FrameQueue. Each draw appends its
 * instances to the queue, extends the newest run or opens another, and widens that run's box to
 * hold what was added. A run describes one contiguous range of instances, so the order in which
 * draws arrive decides how many runs there are.
 */
#include "engine/render/Graphics.h"

#include <cmath>

#include "engine/render/detail/FrameQueue.h"

namespace engine {

namespace {
// Room for a screenful of effects before the first frame, so the queue rarely grows during play.
constexpr size_t kInitialInstances = 4096;

detail::QueuedRun& RunFor(detail::FrameQueue& q, const Mesh& mesh, const Material& material) {
    if (q.instances.empty()) {
        q.instances.resize(kInitialInstances);
        q.runs.reserve(256);
    }
    // Only the newest run can be extended, because its instances end where the next ones go. Draws
    // in the order A, B, A therefore make three runs.
    if (!q.runs.empty() && q.runs.back().mesh == &mesh && q.runs.back().material == &material) return q.runs.back();
    const float inf = INFINITY;
    // The inverted infinite box holds nothing, so the first Widen replaces both corners.
    q.runs.push_back({&mesh, &material, static_cast<uint32_t>(q.used), 0, {inf, inf, inf}, {-inf, -inf, -inf}});
    return q.runs.back();
}

// Widens a box by a mesh's bounds placed with a matrix.
inline void Widen(Vector3& lo, Vector3& hi, const Bounds& local, const Matrix4x4& m) {
    const Vector3 c = local.center, e = local.extents;
    for (int row = 0; row < 3; ++row) {
        const float centre = m.at(row, 0) * c.x + m.at(row, 1) * c.y + m.at(row, 2) * c.z + m.at(row, 3);
        // Absolute values give the box around the turned box: extents (1, 2, 3) turned 90 degrees
        // about y become (3, 2, 1).
        const float extent = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
        const float a = centre - extent, b = centre + extent;
        lo[row] = a < lo[row] ? a : lo[row];
        hi[row] = b > hi[row] ? b : hi[row];
    }
}
}  // namespace

void Graphics::DrawMeshInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices, const Color* colors,
                                 int count) {
    if (count <= 0 || !matrices) return;
    detail::FrameQueue& q = detail::FrameQueue::Get();
    // Must come before Grow, because a new run takes q.used as the index of its first instance.
    detail::QueuedRun& run = RunFor(q, mesh, material);
    const Bounds local = mesh.bounds();
    detail::Instance* out = q.Grow(static_cast<size_t>(count));
    run.count += static_cast<uint32_t>(count);
    Vector3 lo = run.lo, hi = run.hi;
    for (int i = 0; i < count; ++i) {
        out[i].model = matrices[i];
        out[i].color = colors ? colors[i] : Color::white();
        Widen(lo, hi, local, matrices[i]);
    }
    run.lo = lo;
    run.hi = hi;
}

void Graphics::DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, Color color) {
    detail::FrameQueue& q = detail::FrameQueue::Get();
    detail::QueuedRun& run = RunFor(q, mesh, material);
    *q.Grow(1) = {matrix, color};
    run.count++;
    Widen(run.lo, run.hi, mesh.bounds(), matrix);
}

int Graphics::queuedInstanceCount() { return static_cast<int>(detail::FrameQueue::Get().used); }

void Graphics::ClearQueue() { detail::FrameQueue::Get().Clear(); }

}  // namespace engine
