/*
 * Holds a mesh's vertex and index arrays and works out normals, bounds and texture density from
 * them. Each setter takes over its array and raises the version, which tells the renderer to
 * upload again. Triangles are checked against the vertices held at that moment, so vertices go in
 * first, then triangles, then RecalculateNormals, which reads both.
 */
#include "host/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"

namespace host {

void Mesh::setVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}

void Mesh::setNormals(std::vector<Vector3> n) { normals_ = std::move(n), ++version_; }
void Mesh::setUv(std::vector<Vector2> uv) { uv_ = std::move(uv), ++version_; }
void Mesh::setColors(std::vector<Color> c) { colors_ = std::move(c), ++version_; }

void Mesh::setTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        log::warnf("mesh '{}': {} triangle indices is not a multiple of 3; the rest is dropped", name,
                   t.size());
        // Integer division rounds down to whole triangles: 8 indices become 6.
        t.resize(t.size() / 3 * 3);
    }
    const int n = int(vertices_.size());
    size_t out = 0;
    bool dropped = false;
    for (size_t i = 0; i < t.size(); i += 3) {
        if (t[i] < 0 || t[i] >= n || t[i + 1] < 0 || t[i + 1] >= n || t[i + 2] < 0 || t[i + 2] >= n) {
            dropped = true;
            continue;
        }
        // Packs the kept triangles towards the front in place; out never passes i, so no unread
        // index is overwritten.
        t[out] = t[i], t[out + 1] = t[i + 1], t[out + 2] = t[i + 2];
        out += 3;
    }
    if (dropped)
        log::warnf("mesh '{}': triangles naming vertices beyond the {} it has were dropped", name, n);
    t.resize(out);
    triangles_ = std::move(t);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear(), normals_.clear(), uv_.clear(), colors_.clear(), triangles_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces weigh more in the sum.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face, n[b] += face, n[c] += face;
    }
    // A vertex in no triangle, or whose faces cancel out, has no direction to normalize and gets
    // up instead.
    for (auto& v : n)
        v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3::up();
    normals_ = std::move(n);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box to the origin.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_)
        lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

float uvPerUnitLength(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& tris = mesh.triangles();
    if (uv.size() < v.size()) return 0;
    float most = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const size_t i0 = size_t(tris[t]), i1 = size_t(tris[t + 1]), i2 = size_t(tris[t + 2]);
        const Vector3 e1 = v[i1] - v[i0], e2 = v[i2] - v[i0];
        const Vector2 t1 = uv[i1] - uv[i0], t2 = uv[i2] - uv[i0];
        // The edges in an orthonormal frame of the triangle's plane: (x1, 0) and (x2, y2).
        const float x1 = e1.magnitude();
        if (x1 < 1e-9f) continue;
        const Vector3 a = e1 / x1;
        const float x2 = Vector3::Dot(e2, a);
        const float y2 = (e2 - a * x2).magnitude();
        if (y2 < 1e-9f * x1) continue; // no area: no pixels either
        // The map from the plane to texture space, J = T * inverse([x1 x2; 0 y2]).
        const float j00 = t1.x / x1, j10 = t1.y / x1;
        const float j01 = (t2.x - j00 * x2) / y2, j11 = (t2.y - j10 * x2) / y2;
        // Its largest singular value.
        const float f = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11, det = j00 * j11 - j01 * j10;
        // For a stretch of 2 along one axis and 1 along the other, f = 5 and det = 2, so s =
        // sqrt(0.5 * (5 + 3)) = 2. The inner max catches rounding below zero when both stretches
        // are equal.
        const float s =
            std::sqrt(std::max(0.0f, 0.5f * (f + std::sqrt(std::max(0.0f, f * f - 4 * det * det)))));
        most = std::max(most, s);
    }
    return most;
}

} // namespace host
