/*
 * Turns a height field into a tinted mesh once, when the object wakes. Awake needs a collider, a
 * filter and a valid field, and leaves the filter as it was if one is lacking. buildMesh makes the
 * grid, moves it to the collider's origin and works out a colour per vertex from slope, relative
 * height and two sine patterns.
 */
#include "geometry/terrain_surface.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/physics/terrain_collider.h"
#include "host/render/mesh.h"
#include "host/render/mesh_renderer.h"
#include "host/render/primitives.h"

namespace game {

using host::Color;
using host::Vector3;

void TerrainSurface::Awake() {
    auto collider = GetComponent<host::TerrainCollider>();
    auto filter = GetComponent<host::MeshFilter>();
    if (!collider || !filter) {
        host::log::warnf("TerrainSurface on '{}' needs a TerrainCollider and a MeshFilter",
                         gameObject().name);
        return;
    }
    auto field = collider->heightField();
    if (!field || !field->valid()) {
        host::log::warnf("TerrainSurface on '{}': the TerrainCollider has no usable height field",
                         gameObject().name);
        return;
    }
    filter->setSharedMesh(buildMesh(*field));
}

std::shared_ptr<host::Mesh> TerrainSurface::buildMesh(const host::HeightField& field) const {
    const int n = field.resolution;
    auto mesh = host::makeTerrainMesh(field.heights, n, n, {field.width, 1, field.length});
    // makeTerrainMesh centres the grid; the collider's grid starts at the object's origin.
    std::vector<Vector3> vertices = mesh->vertices();
    const Vector3 shift(field.width * 0.5f, 0, field.length * 0.5f);
    for (auto& v : vertices)
        v = v + shift;
    // The small minimum range is there so that level ground does not divide by zero below; up is
    // then 0.
    const float lo = field.minHeight(), hi = std::max(field.maxHeight(), lo + 1e-3f);
    const float dx = field.width / float(n - 1), dz = field.length / float(n - 1);
    std::vector<Color> colors(vertices.size());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Clamping lets a border vertex use its own height where a neighbour would lie outside
            // the grid.
            auto h = [&](int a, int b) {
                return field.sample(std::clamp(a, 0, n - 1), std::clamp(b, 0, n - 1));
            };
            // Central differences: neighbours that differ by 2 in height across two cells of width
            // 2 give 2 / 4 = 0.5.
            float sx = (h(i + 1, j) - h(i - 1, j)) / (2 * dx), sz = (h(i, j + 1) - h(i, j - 1)) / (2 * dz);
            float slope = std::sqrt(sx * sx + sz * sz);
            float up = (h(i, j) - lo) / (hi - lo);
            // Two cheap scatters: fine patches of scrub on the slopes, broad drifts of darker
            // gravel across the flat floor, so neither comes out in bands.
            float fi = float(i), fj = float(j);
            float patch = 0.5f + 0.5f * std::sin(fi * 1.7f + fj * 0.6f) * std::cos(fj * 1.3f - fi * 0.4f);
            float drift = 0.5f + 0.5f * std::sin(fi * 0.31f + fj * 0.13f) * std::cos(fj * 0.23f - fi * 0.09f);
            // The slope's share is full from one third upwards; patch then scales it between 0.4
            // and 1.
            Color c = Color::Lerp(sandColor, scrubColor,
                                  host::Mathf::Clamp01(slope * 3.0f) * (0.4f + 0.6f * patch));
            c = Color::Lerp(c, rockColor, 0.22f * drift * drift);
            // With rockSlope at 0.55, rock sets in at 0.33, is half there at 0.44 and complete at
            // 0.55. It comes after scrub and gravel so that it covers them on steep ground.
            c = Color::Lerp(c, rockColor, host::Mathf::InverseLerp(rockSlope * 0.6f, rockSlope, slope));
            c = Color::Lerp(c, crestColor, host::Mathf::InverseLerp(0.75f, 1.0f, up) * 0.6f);
            colors[size_t(j) * size_t(n) + size_t(i)] = c;
        }
    mesh->setVertices(std::move(vertices));
    mesh->setColors(std::move(colors));
    mesh->name = "terrain surface";
    return mesh;
}

} // namespace game
