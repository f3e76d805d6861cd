#pragma once
// A triangle mesh in an object's local space. Front faces wind so that Cross(b - a, c - a)
// points out of the surface (clockwise seen from the front in our left-handed space).
#include <cstdint>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/ray.h"
#include "host/math/vector.h"

namespace host {

class Mesh {
public:
    // Content names a mesh by primitive ("cube", "sphere" ...); see primitives.h.
    static constexpr const char* assetKind = "mesh";

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return int(vertices_.size()); }

    // Setting the vertices also refits the bounds.
    void setVertices(std::vector<Vector3> v);
    void setNormals(std::vector<Vector3> n);
    void setUv(std::vector<Vector2> uv);
    void setColors(std::vector<Color> c);
    // Indices that name no vertex are dropped with a warning, whole triangles at a time.
    void setTriangles(std::vector<int> t);
    void Clear();

    // Area-weighted face normals averaged over each vertex's triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Grows on every change; the renderer re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }

private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

// How far the texture coordinates move per unit of length in the mesh's own space: the largest
// stretch of any triangle's mapping from its surface to texture space (0 without coordinates).
float uvPerUnitLength(const Mesh& mesh);

} // namespace host
