#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row]) so data() can go straight to the GPU.
// Points are column vectors: M * p. A default-constructed matrix is the identity.
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m; }
    float* data() { return m; }

    static Matrix4x4 identity() { return Matrix4x4(); }
    static Matrix4x4 zero();
    // Scale first, then rotate, then translate.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);

    // Clip matrix for a view space looking down -z: z = -near maps to -1, z = -far to +1.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Same clip conventions as Perspective.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix for a camera at eye looking at target: target lands on -z, up stays +y and
    // the world's right (Cross(up, forward)) on +x, ready for Perspective.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    // General inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    void SetColumn(int i, const Vector4& c);
    Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    void SetRow(int i, const Vector4& r);

    // Full transform with the divide by w (skipped when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

} // namespace host
