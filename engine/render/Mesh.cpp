/*
 * Holds editable triangle data together with the numbers that tell others when it changed. Edits
 * to the public arrays go unnoticed until MarkModified recomputes the box and raises version_;
 * Clear, Append and assignment raise it themselves. Each bounds computation also takes a fresh id
 * from a counter shared by all meshes.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/render/detail/GpuRelease.h"

namespace engine {

uint32_t Mesh::NextBoundsId() {
    static uint32_t next = 0;
    return ++next;
}

Mesh::~Mesh() {
    // Handle 0 means nothing was uploaded, so there is nothing to release.
    if (gpuHandle) detail::QueueMeshRelease(gpuHandle);
}

// The GPU handle, versions and bounds id are left to their default initialisers, so two meshes do
// not release the same handle.
Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors), indices(o.indices),
      blendShapes(o.blendShapes), bounds_(o.bounds_) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    blendShapes = o.blendShapes;
    bounds_ = o.bounds_;
    ++version_;  // keeps our GPU slot, contents re-uploaded
    boundsId_ = NextBoundsId();
    return *this;
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<Vector3> deltas, std::vector<Vector3> normalDeltas) {
    // Lengths are checked against the current vertices, so add shapes after the geometry is
    // complete.
    if (deltas.size() != positions.size() || (!normalDeltas.empty() && normalDeltas.size() != positions.size())) {
        Debug::LogError("Mesh " + name + ": blend shape '" + shapeName + "' needs one delta per vertex");
        return -1;
    }
    blendShapes.push_back({std::move(shapeName), std::move(deltas), std::move(normalDeltas)});
    return static_cast<int>(blendShapes.size()) - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    const size_t n = positions.size();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // The cross product is twice the triangle's area long, which does the weighting: legs of 2
        // and 2 count four times as much as legs of 1 and 1.
        Vector3 f = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += f;
        normals[b] += f;
        normals[c] += f;
    }
    for (auto& v : normals) {
        Vector3 u = v.normalized();
        // Vertices without a usable triangle point up instead of keeping a zero normal.
        v = u.sqrMagnitude() > 0.0f ? u : Vector3::up();
    }
}

void Mesh::RecalculateBounds() {
    boundsId_ = NextBoundsId();
    if (positions.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x from 1 to 5 gives centre 3
    // and extent 2.
    Vector3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::MarkModified() {
    RecalculateBounds();
    ++version_;
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    blendShapes.clear();
    MarkModified();
}

// The other mesh must not be this one, since the loop reads its count while positions grows.
// Existing blend shapes are not lengthened, so append parts first and add shapes last.
void Mesh::Append(const Mesh& other, Vector3 offset, Quaternion rotation, Vector3 scale, Color tint) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const bool hadColors = !colors.empty() || base == 0;
    // Vertices already here read as white without colours, so that is written out before coloured
    // ones follow.
    if (!hadColors) colors.assign(base, Color::white());
    if (normals.size() < base) normals.resize(base, Vector3::up());
    if (uvs.size() < base) uvs.resize(base, Vector2{});
    // Normals scale by the inverse: with scale (2, 1, 1) a normal along (1, 1, 0) turns to (0.5,
    // 1, 0), staying perpendicular to the stretched face.
    const Vector3 inv{scale.x != 0 ? 1.0f / scale.x : 0.0f, scale.y != 0 ? 1.0f / scale.y : 0.0f,
                      scale.z != 0 ? 1.0f / scale.z : 0.0f};
    for (int i = 0; i < other.vertexCount(); ++i) {
        positions.push_back(offset + rotation * Vector3::Scale(other.positions[i], scale));
        Vector3 nrm = i < static_cast<int>(other.normals.size()) ? other.normals[i] : Vector3::up();
        normals.push_back((rotation * Vector3::Scale(nrm, inv)).normalized());
        uvs.push_back(i < static_cast<int>(other.uvs.size()) ? other.uvs[i] : Vector2{});
        Color c = i < static_cast<int>(other.colors.size()) ? other.colors[i] : Color::white();
        colors.push_back(c * tint);
    }
    // Mirroring scales flip the winding; keep faces pointing outwards.
    const bool flip = scale.x * scale.y * scale.z < 0.0f;
    // An odd number of negative scales mirrors: (-1, 1, 1) swaps the last two corners, (-1, -1, 1)
    // is only a turn.
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        indices.push_back(base + other.indices[t]);
        indices.push_back(base + other.indices[flip ? t + 2 : t + 1]);
        indices.push_back(base + other.indices[flip ? t + 1 : t + 2]);
    }
    MarkModified();
}

}  // namespace engine
