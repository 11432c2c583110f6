// Axis-aligned box by centre and extents (half sizes).
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Stores only the centre and half sizes and derives the size and corners on demand. The
// constructor takes the full size, so 4 becomes an extent of 2. Points on a face count as
// contained.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(Vector3 p) const {
        Vector3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    // Rebuilds the box from its widened corners: 0..2 with a point at 6 becomes centre 3, extent
    // 3.
    void Encapsulate(Vector3 p) {
        Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
        center = (a + b) * 0.5f;
        extents = (b - a) * 0.5f;
    }
    Vector3 ClosestPoint(Vector3 p) const {
        Vector3 a = min(), b = max();
        return {Mathf::Clamp(p.x, a.x, b.x), Mathf::Clamp(p.y, a.y, b.y), Mathf::Clamp(p.z, a.z, b.z)};
    }
};

}  // namespace engine
