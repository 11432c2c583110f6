/*
 * Keeps a list of points and turns it into a flat ribbon mesh only when someone asks for it.
 * Setters store values and raise dirty_; ribbon() compares the public colours and width multiplier
 * with the copies kept from the last build and calls Rebuild if anything differs. bounds() goes
 * through ribbon() too, so asking for the box can also build the mesh. The cached state is mutable
 * because both calls are const.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

LineRenderer::LineRenderer() {
    kind_ = Kind::Line;
    ribbon_.name = "LineRibbon";
}

void LineRenderer::setPositionCount(int n) {
    n = std::max(0, n);
    if (n == positionCount()) return;
    // Added points repeat the last one, so a growing line does not jump to the origin. Rebuild
    // copes with the zero-length segments this makes.
    points_.resize(static_cast<size_t>(n), n > 0 && !points_.empty() ? points_.back() : Vector3{});
    dirty_ = true;
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    // Writing the same value again costs no rebuild.
    if (points_[index] == p) return;
    points_[index] = p;
    dirty_ = true;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index] : Vector3{};
}

void LineRenderer::SetPositions(const Vector3* pts, int count) {
    count = std::max(0, count);
    points_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) points_[i] = pts[i];
    dirty_ = true;
}

int LineRenderer::GetPositions(Vector3* out, int capacity) const {
    int n = std::min(capacity, positionCount());
    for (int i = 0; i < n; ++i) out[i] = points_[i];
    return n;
}

Bounds LineRenderer::bounds() const {
    const Mesh& m = ribbon();
    if (m.vertexCount() == 0) return Bounds(transform()->position(), Vector3::zero());
    if (useWorldSpace) return m.bounds();
    const Matrix4x4& w = transform()->localToWorldMatrix();
    Bounds r;
    // The ribbon is in local space here, so its box is moved by the matrix and its extents go
    // through the absolute values of the matrix, which keeps it axis aligned.
    r.center = w.MultiplyPoint3x4(m.bounds().center);
    for (int row = 0; row < 3; ++row)
        r.extents[row] = std::fabs(w.at(row, 0)) * m.bounds().extents.x + std::fabs(w.at(row, 1)) * m.bounds().extents.y +
                         std::fabs(w.at(row, 2)) * m.bounds().extents.z;
    return r;
}

const Mesh& LineRenderer::ribbon() const {
    if (dirty_ || !(builtStart_ == startColor) || !(builtEnd_ == endColor) || builtMul_ != widthMultiplier) Rebuild();
    return ribbon_;
}

void LineRenderer::Rebuild() const {
    dirty_ = false;
    builtStart_ = startColor;
    builtEnd_ = endColor;
    builtMul_ = widthMultiplier;
    const int n = positionCount();
    // A loop of 4 points has 5 rows: the last repeats point 0, so texture and colour can end there
    // while the first row starts them. Two points stay an open line.
    const int count = loop && n > 2 ? n + 1 : n;
    ribbon_.positions.clear();
    ribbon_.normals.clear();
    ribbon_.uvs.clear();
    ribbon_.colors.clear();
    ribbon_.indices.clear();
    if (n < 2) {
        // The emptied arrays still need a new version, or the renderer would keep drawing the
        // previous ribbon.
        ribbon_.MarkModified();
        return;
    }
    auto pt = [&](int i) { return points_[static_cast<size_t>(i % n)]; };
    float total = 0.0f;
    for (int i = 1; i < count; ++i) total += Vector3::Distance(pt(i - 1), pt(i));
    // Flat on the ground: directions are taken in the xz plane.
    auto flatDir = [&](int a, int b) {
        Vector3 d = pt(b) - pt(a);
        d.y = 0;
        return d.normalized();
    };
    float run = 0.0f;
    Vector3 lastSide{1, 0, 0};
    for (int i = 0; i < count; ++i) {
        if (i > 0) run += Vector3::Distance(pt(i - 1), pt(i));
        Vector3 dIn = i > 0 ? flatDir(i - 1, i) : Vector3{};
        Vector3 dOut = i + 1 < count ? flatDir(i, i + 1) : Vector3{};
        if (loop && n > 2 && (i == 0 || i == count - 1)) {
            // The first and last rows of a loop get the same two directions, so they line up at
            // the join.
            dIn = flatDir(n - 1, 0);
            dOut = flatDir(0, 1);
        }
        Vector3 tangent = (dIn + dOut).normalized();
        // The sum is zero when the line doubles straight back; one of the two directions is then
        // used alone.
        if (tangent.sqrMagnitude() == 0.0f) tangent = dOut.sqrMagnitude() > 0 ? dOut : dIn;
        // A repeated point or a vertical segment has no flat direction, so the previous side
        // carries on.
        Vector3 side = tangent.sqrMagnitude() > 0 ? Vector3(tangent.z, 0, -tangent.x) : lastSide;
        lastSide = side;
        // Keep the ribbon's width constant through corners (mitre), within reason.
        float mitre = 1.0f;
        if (dIn.sqrMagnitude() > 0 && dOut.sqrMagnitude() > 0) {
            float c = Vector3::Dot(tangent, dOut);
            // For a 90 degree turn c is 0.707 and the row is 1.41 times wider. The floor of 0.5
            // limits this to twice the width, reached at a 120 degree turn.
            mitre = 1.0f / std::max(0.5f, c);
        }
        const float f = total > 0 ? run / total : 0.0f;
        const float w = (startWidth_ + (endWidth_ - startWidth_) * f) * widthMultiplier * 0.5f * mitre;
        Vector3 p = pt(i);
        p.y += heightOffset;
        const float u = textureMode == TextureMode::Tile ? run / std::max(1e-4f, tileLength) : f;
        const Color col = Color::Lerp(startColor, endColor, f);
        ribbon_.positions.push_back(p - side * w);
        ribbon_.positions.push_back(p + side * w);
        ribbon_.normals.push_back(Vector3::up());
        ribbon_.normals.push_back(Vector3::up());
        ribbon_.uvs.push_back({u, 0});
        ribbon_.uvs.push_back({u, 1});
        ribbon_.colors.push_back(col);
        ribbon_.colors.push_back(col);
    }
    for (int i = 0; i + 1 < count; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // Face up whichever way the line turns.
        Vector3 f = Vector3::Cross(ribbon_.positions[b] - ribbon_.positions[a], ribbon_.positions[c] - ribbon_.positions[a]);
        if (f.y >= 0) {
            ribbon_.indices.insert(ribbon_.indices.end(), {a, b, c, b, d, c});
        } else {
            ribbon_.indices.insert(ribbon_.indices.end(), {a, c, b, b, c, d});
        }
    }
    ribbon_.MarkModified();
}

}  // namespace engine
