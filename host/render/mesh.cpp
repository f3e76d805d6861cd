#include "host/render/mesh.h"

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
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face, n[b] += face, n[c] += face;
    }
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
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_)
        lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds_.SetMinMax(lo, hi);
}

} // namespace host
