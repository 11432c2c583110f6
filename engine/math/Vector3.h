// Three-component float vector: positions, directions and scales in world units (x right, y up, z forward).
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Members start at zero, so a default-constructed vector is the origin. Parameters are taken by
// value throughout, so passing a vector as both input and destination, as in a = Vector3::Cross(a,
// b), works on copies.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z as 0. The way
    // back is explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less give the zero vector instead of a division by almost
        // nothing, so callers must be ready for a result without a direction. (0, 3, 4) has length
        // 5 and gives (0, 0.6, 0.8).
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }
    explicit operator Vector2() const { return {x, y}; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: right x up gives forward (0, 0, 1), and swapping the arguments negates the
    // result.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude(); }
    // A t outside 0..1 runs past the ends: from 0 to 10, t = 1.5 gives 15.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and lets callers compare for arrival
        // exactly. The zero test keeps a negative maxDelta from dividing by a zero distance.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta, current.z + d.z / m * maxDelta};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLen) {
        float m = v.magnitude();
        return m > maxLen && m > 0.0f ? Vector3{v.x / m * maxLen, v.y / m * maxLen, v.z / m * maxLen} : v;
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
        // Dividing by the squared length of n means n need not be normalized: v = (1, 2, 3) with n
        // = (0, 2, 0) gives s = 4, d = 1 and the result (1, 0, 3). A normal that is almost zero
        // defines no plane, so v comes back unchanged.
        float s = Dot(n, n);
        if (s < 1e-12f) return v;
        float d = Dot(v, n) / s;
        return {v.x - n.x * d, v.y - n.y * d, v.z - n.z * d};
    }
    // Angle in degrees between two directions.
    static float Angle(Vector3 a, Vector3 b) {
        float den = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(a, b) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = Mathf::Infinity);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // Every index other than 0 and 1 reaches z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine
