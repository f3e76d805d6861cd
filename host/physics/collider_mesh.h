#pragma once
// Triangles for a MeshCollider, and the primitive shapes one can be generated from. The
// renderer's meshes can be turned into this by copying their positions and triangle indices.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/math/vector.h"

namespace host {

struct ColliderMesh {
    std::vector<Vector3> vertices; // object space
    std::vector<uint32_t> indices; // three per triangle (either winding: both faces collide)
    size_t triangleCount() const { return indices.size() / 3; }
};

// "cube" (1 × 1 × 1), "plane" (10 × 10 in x and z, facing +y), "quad" (1 × 1 in x and y,
// facing -z) or "sphere" (diameter 1); nullptr for any other name.
std::shared_ptr<const ColliderMesh> primitiveColliderMesh(std::string_view name);

} // namespace host
