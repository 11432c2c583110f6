/*
 * Builds, blends and takes apart rotations held as unit quaternions. Angles come in and go out in
 * degrees and are converted around the trigonometric calls. A quaternion and its negation are the
 * same rotation, so the blends flip signs and Angle takes an absolute value. Blends end in
 * Normalize because rotating a vector relies on unit length.
 */
#include "engine/math/Quaternion.h"

namespace engine {

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // Too short to divide by reliably, so it falls back to no rotation.
    if (m < 1e-8f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores half the angle: 90 degrees about y gives y and w of about 0.707.
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    // The rightmost factor acts on a vector first. eulerAngles inverts exactly this order, so the
    // two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    float tx = 2.0f * (y * v.z - z * v.y), ty = 2.0f * (z * v.x - x * v.z), tz = 2.0f * (x * v.y - y * v.x);
    // With t = 2(q.xyz x v), this is v + w*t + q.xyz x t, which holds only for a unit quaternion.
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick any perpendicular right axis.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
    }
    r = r.normalized();
    // Already unit length, as f and r are perpendicular unit vectors.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the square root for a component that is large enough to divide by. Here s
    // is 4w: the identity has trace 3, so s = 4 and w = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x: a half turn about x has diagonal 1, -1, -1, giving s = 4 and x = 1.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite directions have no unique axis, so any perpendicular one serves. The second
        // cross product covers `a` lying along right, where the first vanishes.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and the last term is 1 + cos, which normalises to the half
    // angle. At 90 degrees both are 1, which is a half angle of 45.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a, b));
    // Rotations less than about 0.16 degrees apart report exactly 0, the value RotateTowards tests
    // for.
    return d > 0.999999f ? 0.0f : std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations would divide by a sine close to zero, so they blend linearly.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Same shorter-arc flip as in SlerpUnclamped.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below and ends exactly on the target.
    if (angle == 0.0f) return to;
    // With 40 degrees left and a limit of 10, t is 0.25; the cap at 1 stops at the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
    Quaternion q = Normalize(*this);
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis, so the whole turn goes to y
    // and z is set to 0.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float r) {
        float d = r * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -90 becomes 270 here.
        if (d < 0.0f) d += 360.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
