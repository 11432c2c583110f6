/*
 * Computes world bounds for mesh renderers and blends shape weights into a private mesh copy.
 * Setting a weight only marks the copy stale; the rebuild waits until drawnMesh() is next called.
 * Since bounds() goes through drawnMesh(), asking for bounds can trigger that rebuild too, which
 * is why the morph state is mutable.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

namespace {
// Absolute matrix entries give the axis-aligned box enclosing the transformed one: a quarter turn
// about z takes extents (2, 1, 0) to (1, 2, 0).
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
    Bounds r;
    r.center = m.MultiplyPoint3x4(b.center);
    const Vector3 e = b.extents;
    for (int row = 0; row < 3; ++row)
        r.extents[row] = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    return r;
}
}  // namespace

MeshRenderer::MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) {
    kind_ = Kind::Mesh;
    setSharedMaterial(std::move(mat));
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    // Without a mesh the box shrinks to a point at the object's position.
    if (!m) return Bounds(transform()->position(), Vector3::zero());
    return TransformBounds(m->bounds(), transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!mesh || index < 0 || index >= mesh->blendShapeCount()) {
        if (!warnedIndex_) {
            Debug::LogWarning("SkinnedMeshRenderer on " + gameObject()->name() + ": no blend shape " + std::to_string(index));
            warnedIndex_ = true;
        }
        return;
    }
    if (static_cast<int>(weights_.size()) <= index) weights_.resize(mesh->blendShapeCount(), 0.0f);
    weight = std::clamp(weight, 0.0f, 100.0f);
    // Compared after clamping, so setting 150 where 100 is stored triggers no rebuild.
    if (weights_[index] != weight) {
        weights_[index] = weight;
        morphDirty_ = true;
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

const Mesh* SkinnedMeshRenderer::drawnMesh() const {
    const Mesh* src = mesh.get();
    if (!src) return nullptr;
    bool any = false;
    for (float w : weights_) any |= w != 0.0f;
    if (!any) return src;
    if (morphDirty_ || morphSource_ != src || morphSourceVersion_ != src->version()) UpdateMorph();
    return &morphed_;
}

void SkinnedMeshRenderer::UpdateMorph() const {
    const Mesh& src = *mesh;
    // These parts don't depend on weights, so they are copied only when the source mesh or its
    // version changes.
    if (morphSource_ != &src || morphSourceVersion_ != src.version()) {
        morphed_.name = src.name + " (morphed)";
        morphed_.uvs = src.uvs;
        morphed_.colors = src.colors;
        morphed_.indices = src.indices;
        morphSource_ = &src;
        morphSourceVersion_ = src.version();
    }
    // Restart from the source each time; adding to the previous result would accumulate deltas.
    morphed_.positions.assign(src.positions.begin(), src.positions.end());
    morphed_.normals.assign(src.normals.begin(), src.normals.end());
    bool normalsMoved = false;
    const size_t n = src.positions.size();
    for (size_t s = 0; s < weights_.size() && s < src.blendShapes.size(); ++s) {
        // A weight of 50 adds half of each delta.
        const float w = weights_[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& bs = src.blendShapes[s];
        for (size_t i = 0; i < n && i < bs.deltaPositions.size(); ++i) morphed_.positions[i] += bs.deltaPositions[i] * w;
        if (!bs.deltaNormals.empty() && morphed_.normals.size() == n) {
            for (size_t i = 0; i < n; ++i) morphed_.normals[i] += bs.deltaNormals[i] * w;
            normalsMoved = true;
        }
    }
    // Added deltas change the normals' length, so they are rescaled once after all shapes.
    if (normalsMoved)
        for (auto& v : morphed_.normals) v = v.normalized();
    morphed_.MarkModified();
    morphDirty_ = false;
}

}  // namespace engine
