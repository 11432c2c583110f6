/*
 * Turns a camera's transform and lens settings into matrices and converts points between world,
 * viewport and screen pixels. Enabled cameras add themselves to a shared list, from which the main
 * camera and the depth-sorted list are taken. World to viewport goes through the view and
 * projection matrices, while the way back works from field of view, aspect and lens shift
 * directly, so a change to one path must be matched in the other. Matrices and frustum are rebuilt
 * on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}

float Dot4(const Vector4& p, Vector3 v) { return p.x * v.x + p.y * v.y + p.z * v.z + p.w; }
}  // namespace

// --- Frustum ---------------------------------------------------------------------------------------

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    Frustum f;
    auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    // A point is inside when -w <= x, y, z <= w in clip space. Each bound is a plane made of
    // matrix rows: -w <= x becomes (r3 + r0) . p >= 0, and x <= w becomes (r3 - r0) . p >= 0.
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) { return Vector4(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w); };
    f.planes[0] = add(r3, r0, 1);
    f.planes[1] = add(r3, r0, -1);
    f.planes[2] = add(r3, r1, 1);
    f.planes[3] = add(r3, r1, -1);
    f.planes[4] = add(r3, r2, 1);
    f.planes[5] = add(r3, r2, -1);
    for (auto& p : f.planes) {
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Unit normals make the plane values true distances; a zero normal is left alone to avoid
        // dividing by zero.
        if (len > 0) p = Vector4(p.x / len, p.y / len, p.z / len, p.w / len);
    }
    return f;
}

// Rejects a box only when it lies wholly behind a single plane. A large box near a frustum corner
// can therefore pass while being outside, but a visible one is not dropped.
bool Frustum::Intersects(const Bounds& b) const {
    const Vector3 c = b.center, e = b.extents;
    for (const auto& p : planes) {
        // Distance of the box's farthest corner along the plane normal.
        float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (Dot4(p, c) + r < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 v) const {
    for (const auto& p : planes)
        if (Dot4(p, v) < 0.0f) return false;
    return true;
}

// --- Camera ----------------------------------------------------------------------------------------

void Camera::OnEnable() { Registry().push_back(this); }

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    auto& r = Registry();
    // A tagged camera wins wherever it stands in the list; without one, the camera enabled
    // earliest is used, whatever its depth.
    for (Camera* c : r)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return r.empty() ? nullptr : r.front();
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    // The caller's vector can be reused from frame to frame, as clearing keeps its capacity.
    // Below, the strict comparison leaves cameras of equal depth in enable order.
    out.clear();
    out.insert(out.end(), Registry().begin(), Registry().end());
    // Insertion sort: stable, in place (no buffer), and there are only ever a few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

int Camera::allCamerasCount() { return static_cast<int>(Registry().size()); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

void Camera::setPixelRect(const Rect& px) {
    // At least one pixel each way, so a window without a size cannot cause a division by zero.
    const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
    rect = {px.x / w, px.y / h, px.width / w, px.height / h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    Rect px = pixelRect();
    return px.height > 0.0f ? px.width / px.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    // The limits keep the projection finite: near stays above zero, far stays beyond near, and the
    // angle stays short of 180 degrees, where the tangent blows up.
    float n = std::max(1e-4f, nearClipPlane);
    float f = std::max(n + 1e-3f, farClipPlane);
    Matrix4x4 m = Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-3f, 179.0f), aspect(), n, f);
    // Normalised x / y gain 2 x shift: w is -z, so the z column carries the offset.
    m.at(0, 2) -= 2.0f * lensShift.x;
    // With a shift of -0.1 the entry gains 0.2; times z = -w that adds -0.2 w, which is -0.2 after
    // the divide and -0.1 of the viewport height.
    m.at(1, 2) -= 2.0f * lensShift.y;
    return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera's rigid pose, then z flipped: the view looks down -z.
    const Transform* t = transform();
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Inverse(t->rotation()));
    Vector3 p = t->position();
    // The translation is minus the rotated position. For an unrotated camera at (0, 0, -10), the
    // world origin gets z = 10, and the flip below makes it -10: ten units ahead.
    Vector3 tp = r.MultiplyVector(p);
    r.at(0, 3) = -tp.x;
    r.at(1, 3) = -tp.y;
    r.at(2, 3) = -tp.z;
    for (int c = 0; c < 4; ++c) r.at(2, c) = -r.at(2, c);
    return r;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
    float w = clip.w;
    // Keeps the sign while avoiding a division by zero for points level with the camera.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect px = pixelRect();
    return {px.x + vp.x * px.width, px.y + vp.y * px.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect px = pixelRect();
    return {px.width != 0 ? (s.x - px.x) / px.width : 0.0f, px.height != 0 ? (s.y - px.y) / px.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes the projection at depth vp.z. With a 90 degree field of view t is 1, so at aspect 2,
// without shift, viewport (1, 0.5) at depth 10 gives local (20, 0, 10).
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float t = std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    const float d = vp.z;
    Vector3 local{((vp.x - lensShift.x) * 2.0f - 1.0f) * t * aspect() * d, ((vp.y - lensShift.y) * 2.0f - 1.0f) * t * d, d};
    return transform()->position() + transform()->rotation() * local;
}

// The depth in s.z passes through unchanged; a z of 0 gives the camera's own position for any
// pixel.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const float t = std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    Vector3 local{((vp.x - lensShift.x) * 2.0f - 1.0f) * t * aspect(), ((vp.y - lensShift.y) * 2.0f - 1.0f) * t, 1.0f};
    Quaternion q = transform()->rotation();
    // local has z = 1, not unit length, so scaling it by the near distance lands exactly on the
    // near plane. The z of vp is not used.
    Vector3 origin = transform()->position() + q * (local * nearClipPlane);
    return Ray(origin, q * local);
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// The view matrix applies first, so the planes come out in world space. IsVisible rebuilds them
// for every box; to test many, keep one Frustum.
Frustum Camera::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

}  // namespace engine
