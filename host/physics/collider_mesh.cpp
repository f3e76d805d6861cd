/*
 * Generates triangle lists for a few named primitives, centred on the origin.
 * primitiveColliderMesh picks the builder; the flat-sided shapes are put together from quad calls,
 * while the sphere lays out a grid of vertices and joins neighbouring rings. Each successful call
 * builds a new mesh, so callers asking for the same name do not share one.
 */
#include "host/physics/collider_mesh.h"

#include <cmath>

#include "host/math/mathf.h"

namespace host {
namespace {

// The corners must follow the outline, because the split runs along a-c into abc and acd. Indices
// start at the current vertex count: a second quad gets 4, 5, 6 and 4, 6, 7.
void quad(ColliderMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<const ColliderMesh> cube() {
    auto m = std::make_shared<ColliderMesh>();
    const float h = 0.5f;
    quad(*m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}); // -z
    quad(*m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});     // +z
    quad(*m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}); // -x
    quad(*m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});     // +x
    quad(*m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});     // +y
    quad(*m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}); // -y
    return m;
}

std::shared_ptr<const ColliderMesh> plane() {
    auto m = std::make_shared<ColliderMesh>();
    const int cells = 10;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Cells run from -5 to 5 on both axes, giving 100 quads or 200 triangles.
            float x0 = float(i) - 5, x1 = x0 + 1, z0 = float(j) - 5, z1 = z0 + 1;
            quad(*m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
    return m;
}

std::shared_ptr<const ColliderMesh> sphere() {
    auto m = std::make_shared<ColliderMesh>();
    const int rings = 12, segments = 24;
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::PI * float(r) / float(rings);
        // The last column repeats the first at a full turn, so a ring has 25 vertices and the
        // index loop needs no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            float az = 2 * Mathf::PI * float(s) / float(segments);
            m->vertices.push_back({0.5f * std::sin(polar) * std::cos(az), 0.5f * std::cos(polar),
                                   0.5f * std::sin(polar) * std::sin(az)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b lies directly below a on the next ring: r = 1, s = 2 gives a = 27 and b = 52.
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

} // namespace

std::shared_ptr<const ColliderMesh> primitiveColliderMesh(std::string_view name) {
    if (name == "cube") return cube();
    if (name == "plane") return plane();
    if (name == "sphere") return sphere();
    if (name == "quad") {
        auto m = std::make_shared<ColliderMesh>();
        quad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
        return m;
    }
    return nullptr;
}

} // namespace host
