#pragma once
// Rays, planes and axis-aligned bounds shared by physics, cameras and the game's geometry.
#include "host/math/vector.h"

namespace host {

struct Ray {
    Vector3 origin;
    Vector3 direction = {0, 0, 1}; // unit length

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal = {0, 1, 0}; // unit length
    float distance = 0;         // the plane holds the points p with Dot(normal, p) + distance = 0

    Plane() = default;
    Plane(const Vector3& n, const Vector3& point)
        : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
    // Distance along the ray to the plane; false when parallel or behind (enter is still set).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float from = -Vector3::Dot(ray.origin, normal) - distance;
        if (along > -1e-7f && along < 1e-7f) {
            enter = 0;
            return false;
        }
        enter = from / along;
        return enter > 0;
    }
};

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

} // namespace host
