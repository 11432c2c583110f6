// Mesh: triangle geometry kept on the CPU (positions, normals, uvs, colours, indices, blend shapes);
// the active renderer uploads it on first draw and again whenever `MarkModified` bumps its version.
//
// Conventions
//   - Triangles are listed clockwise as seen from their front; Cross(b - a, c - a) points outwards.
//   - `normals`, `uvs` and `colors` are either empty or as long as `positions` (an empty colour list
//     reads as white).
//   - A blend shape holds one position delta (and optionally one normal delta) per vertex; a renderer
//     applies weight / 100 of it (SkinnedMeshRenderer::SetBlendShapeWeight).
//   - After editing the arrays call `MarkModified()` (recomputes bounds, schedules a re-upload).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaPositions;
    std::vector<Vector3> deltaNormals;  // empty: normals do not change
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    // A copy is a new mesh with its own GPU upload.
    Mesh(const Mesh& o);
    Mesh& operator=(const Mesh& o);

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<BlendShape> blendShapes;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Returns the index of the new shape; `deltas` must have one entry per vertex (else -1, logged).
    int AddBlendShape(std::string shapeName, std::vector<Vector3> deltas, std::vector<Vector3> normalDeltas = {});
    int GetBlendShapeIndex(std::string_view shapeName) const;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    // Call after editing the arrays: recomputes bounds and bumps the version.
    void MarkModified();
    // Local-space box around the positions (valid after MarkModified/RecalculateBounds).
    const Bounds& bounds() const { return bounds_; }
    uint32_t version() const { return version_; }
    // A number no other mesh, and no earlier bounds of this one, has had: a kept copy of something
    // computed from the bounds is still right while this reads the same.
    uint32_t boundsId() const { return boundsId_; }
    void Clear();

    // Appends another mesh transformed by a matrix-like TRS (used by the factory to build kits).
    // Vertex colours of the appended part are multiplied by `tint`; blend shapes are not carried over.
    void Append(const Mesh& other, Vector3 offset = {}, Quaternion rotation = Quaternion::identity(),
                Vector3 scale = Vector3::one(), Color tint = Color::white());

    // Renderer-owned GPU slot (0 until uploaded).
    uint32_t gpuHandle = 0;
    uint32_t gpuVersion = 0;

private:
    static uint32_t NextBoundsId();
    Bounds bounds_;
    uint32_t version_ = 1;
    uint32_t boundsId_ = NextBoundsId();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
