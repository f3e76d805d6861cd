/*
 * Builds the meshes of the six built-in shapes and of terrain, and serves the shapes as shared
 * objects. Each maker fills a Builder with vertices and indices, singly or as a grid, and finish
 * turns them into a Mesh. The first request for a shape stores its mesh in a process-wide table
 * and later ones return the same pointer; coarserFor relies on this, recognising the shared round
 * meshes by address. Terrain is built anew on each call.
 */
#include "host/render/primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"

namespace host {
namespace {

// v, n and uv run in parallel: an index in t names the same entry in all three, which is why
// vertices go in through add. finish moves the arrays out, so a builder makes one mesh.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;

    int add(Vector3 p, Vector3 normal, Vector2 texcoord) {
        v.push_back(p), n.push_back(normal), uv.push_back(texcoord);
        return int(v.size()) - 1;
    }
    // Adds the triangle wound so that it faces along the vertices' normals.
    void triangle(int a, int b, int c) {
        // The cross product gives the side that the order a, b, c faces. If it points against the
        // summed normals, swapping two corners reverses it, so callers may pass corners in either
        // order.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // A surface of revolution or any other (s, t) grid: surface(s, t) gives position and normal.
    void grid(int cols, int rows, const std::function<std::pair<Vector3, Vector3>(float, float)>& surface,
              Rect uvRange = {0, 0, 1, 1}) {
        // Indices start after the vertices already present, so one builder can hold several parts.
        // The loops below include cols and rows themselves: the last column of a closed surface
        // repeats the first one's positions but needs its own texture coordinate, s = 1 instead of
        // 0.
        int base = int(v.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                float s = float(c) / cols, tt = float(r) / rows;
                auto [p, normal] = surface(s, tt);
                add(p, normal, {uvRange.x + s * uvRange.width, uvRange.y + tt * uvRange.height});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                int i0 = base + r * (cols + 1) + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
                // Where a row shrinks to a pole, two corners of a cell coincide and one of its
                // triangles has no area. The halves are tested separately, so a sphere's bottom
                // row keeps i0, i3, i2 and its top row i0, i1, i3.
                if (Vector3::Cross(v[i1] - v[i0], v[i3] - v[i0]).sqrMagnitude() > 1e-12f)
                    triangle(i0, i1, i3);
                if (Vector3::Cross(v[i3] - v[i0], v[i2] - v[i0]).sqrMagnitude() > 1e-12f)
                    triangle(i0, i3, i2);
            }
    }
    std::shared_ptr<Mesh> finish(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUv(std::move(uv));
        m->setTriangles(std::move(t));
        return m;
    }
};

// One face of the cube: u is the face's right and Cross(u, normal) its up, seen from outside.
void cubeFace(Builder& b, Vector3 normal, Vector3 u) {
    Vector3 up = Vector3::Cross(u, normal);
    Vector3 c = normal * 0.5f;
    int i0 = b.add(c - u * 0.5f - up * 0.5f, normal, {0, 0});
    int i1 = b.add(c - u * 0.5f + up * 0.5f, normal, {0, 1});
    int i2 = b.add(c + u * 0.5f + up * 0.5f, normal, {1, 1});
    int i3 = b.add(c + u * 0.5f - up * 0.5f, normal, {1, 0});
    b.triangle(i0, i1, i2), b.triangle(i0, i2, i3);
}

// The faces share no vertices: there are four per face, 24 in all, so each corner carries three
// separate normals and the edges stay sharp.
std::shared_ptr<Mesh> makeCube() {
    Builder b;
    cubeFace(b, {0, 0, -1}, {1, 0, 0});
    cubeFace(b, {0, 0, 1}, {-1, 0, 0});
    cubeFace(b, {1, 0, 0}, {0, 0, 1});
    cubeFace(b, {-1, 0, 0}, {0, 0, -1});
    cubeFace(b, {0, 1, 0}, {1, 0, 0});
    cubeFace(b, {0, -1, 0}, {1, 0, 0});
    return b.finish("cube");
}

// Maps s from 0 to 1 onto the unit circle in the xz plane: 0 gives +z and 0.25 gives +x.
Vector3 around(float s) {
    float phi = s * 2 * Mathf::PI;
    return {std::sin(phi), 0, std::cos(phi)};
}

// Round primitives are made with this many segments around; coarser copies with fewer.
constexpr int kFullSegments = 24;

std::shared_ptr<Mesh> makeSphere(int segments = kFullSegments) {
    Builder b;
    // Two rows for every three segments: 24 segments give 16 rows, 6 give 4. The normal is also
    // the point on a unit sphere, so halving it gives the position at radius 0.5.
    b.grid(segments, segments * 2 / 3, [](float s, float t) {
        float theta = (1 - t) * Mathf::PI; // t = 0 at the bottom pole
        Vector3 ring = around(s);
        Vector3 n(ring.x * std::sin(theta), std::cos(theta), ring.z * std::sin(theta));
        return std::pair{n * 0.5f, n};
    });
    return b.finish("sphere");
}

// A revolved profile of (radius, height, normal radius part, normal height part) points.
struct ProfilePoint {
    float r, y, nr, ny;
};

void revolve(Builder& b, const std::vector<ProfilePoint>& profile, int slices) {
    b.grid(slices, int(profile.size()) - 1, [&](float s, float t) {
        // The grid has one row of vertices per profile point, so this product recovers the row
        // number. It is rounded because a float result just below a whole number would otherwise
        // be cut to the previous point.
        const ProfilePoint& p = profile[size_t(std::lround(t * float(profile.size() - 1)))];
        Vector3 ring = around(s);
        return std::pair{Vector3(ring.x * p.r, p.y, ring.z * p.r),
                         Vector3(ring.x * p.nr, p.ny, ring.z * p.nr)};
    });
}

// A fan with its own vertices, because the rim needs a vertical normal where the side has a
// horizontal one at the same positions. Both caps list the rim in the same order; triangle
// reverses the winding for the lower one.
void cap(Builder& b, float y, float radius, int slices) {
    Vector3 normal(0, y > 0 ? 1.0f : -1.0f, 0);
    int centre = b.add({0, y, 0}, normal, {0.5f, 0.5f});
    int first = int(b.v.size());
    for (int i = 0; i <= slices; ++i) {
        Vector3 ring = around(float(i) / slices);
        b.add({ring.x * radius, y, ring.z * radius}, normal, {0.5f + ring.x * 0.5f, 0.5f + ring.z * 0.5f});
    }
    for (int i = 0; i < slices; ++i)
        b.triangle(centre, first + i, first + i + 1);
}

std::shared_ptr<Mesh> makeCylinder(int segments = kFullSegments) {
    Builder b;
    revolve(b, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    cap(b, 1, 0.5f, segments);
    cap(b, -1, 0.5f, segments);
    return b.finish("cylinder");
}

std::shared_ptr<Mesh> makeCapsule(int segments = kFullSegments) {
    std::vector<ProfilePoint> profile;
    // 24 segments give 8 steps per cap, 6 give 2. The equator ends the first loop at height -0.5
    // and starts the second at 0.5, and the grid row between those two points forms the straight
    // side.
    const int steps = std::max(2, segments / 3);
    for (int i = 0; i <= steps; ++i) { // bottom cap, from the pole up to the equator
        float a = Mathf::PI * 0.5f * float(steps - i) / steps;
        profile.push_back({0.5f * std::cos(a), -0.5f - 0.5f * std::sin(a), std::cos(a), -std::sin(a)});
    }
    for (int i = 0; i <= steps; ++i) { // top cap, from the equator to the pole
        float a = Mathf::PI * 0.5f * float(i) / steps;
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    Builder b;
    revolve(b, profile, segments);
    return b.finish("capsule");
}

std::shared_ptr<Mesh> makePlane() {
    Builder b;
    b.grid(10, 10, [](float s, float t) {
        return std::pair{Vector3(10 * s - 5, 0, 10 * t - 5), Vector3::up()};
    });
    return b.finish("plane");
}

std::shared_ptr<Mesh> makeQuad() {
    Builder b;
    Vector3 n(0, 0, -1);
    int i0 = b.add({-0.5f, -0.5f, 0}, n, {0, 0}), i1 = b.add({-0.5f, 0.5f, 0}, n, {0, 1});
    int i2 = b.add({0.5f, 0.5f, 0}, n, {1, 1}), i3 = b.add({0.5f, -0.5f, 0}, n, {1, 0});
    b.triangle(i0, i1, i2), b.triangle(i0, i2, i3);
    return b.finish("quad");
}

constexpr std::array<std::pair<const char*, PrimitiveType>, 6> kNames{{{"sphere", PrimitiveType::Sphere},
                                                                       {"capsule", PrimitiveType::Capsule},
                                                                       {"cylinder", PrimitiveType::Cylinder},
                                                                       {"cube", PrimitiveType::Cube},
                                                                       {"plane", PrimitiveType::Plane},
                                                                       {"quad", PrimitiveType::Quad}}};

} // namespace

std::shared_ptr<Mesh> Primitives::mesh(PrimitiveType kind) {
    static std::array<std::shared_ptr<Mesh>, 6> made;
    auto& m = made[size_t(kind)];
    if (m) return m;
    switch (kind) {
    case PrimitiveType::Sphere:
        m = makeSphere();
        break;
    case PrimitiveType::Capsule:
        m = makeCapsule();
        break;
    case PrimitiveType::Cylinder:
        m = makeCylinder();
        break;
    case PrimitiveType::Cube:
        m = makeCube();
        break;
    case PrimitiveType::Plane:
        m = makePlane();
        break;
    case PrimitiveType::Quad:
        m = makeQuad();
        break;
    }
    return m;
}

std::optional<PrimitiveType> Primitives::byName(std::string_view name) {
    for (const auto& [n, k] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

std::shared_ptr<const Mesh> Primitives::coarserFor(const Mesh* mesh, float radiusPixels) {
    // Fewest segments n whose chord sags at most half a pixel: r (1 - cos(pi / n)) <= 0.5. Every
    // count from the coarsest up is on offer: a sphere's triangles grow with n squared, so a
    // count that just meets the rule, rather than the next of a few fixed steps, spares up to
    // half of them on the many small round things of a busy view.
    constexpr int kCoarsest = 6;
    // Written as a negated comparison so that NaN is refused along with negative radii.
    if (!mesh || !(radiusPixels >= 0)) return nullptr;
    int n = kCoarsest;
    // At a radius of 10 pixels, 9 segments sag about 0.60 and 10 about 0.49, so the loop stops at
    // 10. At 60 pixels even 23 segments sag about 0.56, so n reaches kFullSegments and the full
    // mesh is needed.
    while (n < kFullSegments && radiusPixels * (1 - std::cos(Mathf::PI / float(n))) > 0.5f)
        ++n;
    if (n >= kFullSegments) return nullptr;
    constexpr PrimitiveType kRound[] = {PrimitiveType::Sphere, PrimitiveType::Capsule,
                                        PrimitiveType::Cylinder};
    // One slot per shape and per count from 6 to 23, filled on first use. The first index follows
    // the order of kRound, and the choice of maker below has to follow it too.
    static std::array<std::array<std::shared_ptr<const Mesh>, kFullSegments - kCoarsest>, 3> coarse;
    for (int k = 0; k < 3; ++k) {
        if (Primitives::mesh(kRound[k]).get() != mesh) continue;
        auto& m = coarse[size_t(k)][size_t(n - kCoarsest)];
        if (!m) m = k == 0 ? makeSphere(n) : k == 1 ? makeCapsule(n) : makeCylinder(n);
        return m;
    }
    return nullptr;
}

std::shared_ptr<Material> Primitives::defaultMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "Default-Material";
        mat->color = Color(0.8f, 0.8f, 0.8f);
        return mat;
    }();
    return m;
}

GameObject& Primitives::Create(PrimitiveType kind) {
    const char* name = "Primitive";
    for (const auto& [n, k] : kNames)
        if (k == kind) name = n;
    std::string title = name;
    title[0] = char(std::toupper(title[0]));
    GameObject& go = GameObject::Create(title);
    go.AddComponent<MeshFilter>().setSharedMesh(mesh(kind));
    go.AddComponent<MeshRenderer>().setSharedMaterial(defaultMaterial());
    return go;
}

std::shared_ptr<Mesh> makeTerrainMesh(const std::vector<float>& heights, int columns, int rows,
                                      Vector3 size) {
    // A single row or column would make the spacing below divide by zero, and too few heights
    // would be read past their end. The caller gets an empty mesh, not null.
    if (columns < 2 || rows < 2 || heights.size() < size_t(columns) * size_t(rows)) {
        log::warnf("terrain: a height field needs at least 2 x 2 heights, got {} for {} x {}", heights.size(),
                   columns, rows);
        return std::make_shared<Mesh>();
    }
    auto height = [&](int c, int r) {
        // Clamping lets the slope code ask for neighbours beyond the border; they resolve to the
        // border height itself.
        c = Mathf::Clamp(c, 0, columns - 1), r = Mathf::Clamp(r, 0, rows - 1);
        return heights[size_t(r) * columns + c] * size.y;
    };
    float dx = size.x / float(columns - 1), dz = size.z / float(rows - 1);
    Builder b;
    b.v.reserve(size_t(columns) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Vector3 p(-size.x * 0.5f + c * dx, height(c, r), -size.z * 0.5f + r * dz);
            // Away from the border this is the height difference of the two neighbours over their
            // distance. With dx = 1 and neighbours at 2 and 6 the slope is 2, which with no slope
            // along z gives the normal (-2, 1, 0) before normalizing.
            float slopeX = (height(c + 1, r) - height(c - 1, r)) / (2 * dx);
            float slopeZ = (height(c, r + 1) - height(c, r - 1)) / (2 * dz);
            Vector3 n(-slopeX, 1, -slopeZ);
            b.add(p, n.normalized(), {float(c) / (columns - 1), float(r) / (rows - 1)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            int i0 = r * columns + c, i1 = i0 + 1, i2 = i0 + columns, i3 = i2 + 1;
            // Added without triangle, since this order already faces up for positive sizes. In a 3
            // x 3 field the cell r = 1, c = 1 yields 4, 7, 8 and 4, 8, 5.
            b.t.insert(b.t.end(), {i0, i2, i3, i0, i3, i1});
        }
    return b.finish("terrain");
}

} // namespace host
