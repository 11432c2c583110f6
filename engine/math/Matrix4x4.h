// Column-major 4x4 float matrix (m[col*4+row]), the layout OpenGL uploads directly.
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Right-handed view looking down -z in view space; world forward +z maps to view -z.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace engine
