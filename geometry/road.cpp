#include "geometry/road.h"

#include "geometry/math_extensions.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics/physics.h"
#include "host/render/mesh.h"
#include "host/render/mesh_renderer.h"

namespace game {

using host::Vector2;
using host::Vector3;

namespace {

// The single-precision quarter turn the texture layout is built around.
constexpr float quarterTurn = 1.5707964f;

// Where the mitred corner between two road edges lies: the crossing of the edge lines in the
// ground plane, at height 0 (the ground pass sets the height).
Vector3 corner(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
    Vector2 p = MathExtensions::InterceptPoint(MathExtensions::ToXZ2D(a0), MathExtensions::ToXZ2D(a1),
                                               MathExtensions::ToXZ2D(b0), MathExtensions::ToXZ2D(b1));
    return MathExtensions::To3D(p);
}

} // namespace

void Road::Start() {
    if (refreshOnStart) Refresh();
}

void Road::Refresh() {
    if (points.size() < 2) return;
    host::Transform& t = transform();
    t.setLocalScale({1, 1, 1});
    host::GameObject& go = gameObject();
    host::MeshFilter* filter = go.GetComponent<host::MeshFilter>().get();
    if (!filter) filter = &go.AddComponent<host::MeshFilter>();
    host::MeshRenderer* renderer = go.GetComponent<host::MeshRenderer>().get();
    if (!renderer) renderer = &go.AddComponent<host::MeshRenderer>();
    // The old mesh goes with its last holder; a mesh shared with other objects stays theirs.
    filter->setSharedMesh(nullptr);

    const size_t segments = connectEnds ? points.size() : points.size() - 1;
    theta.assign(segments, 0.0f);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    vertices.reserve(segments * 4);
    triangles.reserve(segments * 6);
    for (size_t i = 0; i < segments; ++i) {
        const Vector3 a = points[i];
        const Vector3 b = points[i + 1 == points.size() ? 0 : i + 1];
        // The offsets start along z and are turned with the segment; a segment running toward
        // -x is turned by the same angle as one running toward +x, so its offsets start reversed.
        const float side = a.x <= b.x ? 1.0f : -1.0f;
        const Vector3 left(0, 0, side * roadWidth), right(0, 0, -side * roadWidth);
        theta[i] = MathExtensions::AngleRadian(MathExtensions::ToXZ2D(a), MathExtensions::ToXZ2D(b));
        vertices.push_back(MathExtensions::RotateAroundPoint(a + left, a, -theta[i]));
        vertices.push_back(MathExtensions::RotateAroundPoint(a + right, a, -theta[i]));
        vertices.push_back(MathExtensions::RotateAroundPoint(b + left, b, -theta[i]));
        vertices.push_back(MathExtensions::RotateAroundPoint(b + right, b, -theta[i]));
        const int k = int(i) * 4;
        triangles.insert(triangles.end(), {k + 2, k + 1, k, k + 2, k + 3, k + 1});
    }

    if (points.size() > 2) {
        const size_t lastJoint = connectEnds ? vertices.size() : vertices.size() - 4;
        for (size_t c = 0; c < lastJoint; c += 4) {
            const size_t n = (connectEnds && c + 4 == lastJoint) ? 0 : c + 4;
            const Vector3 leftJoint = corner(vertices[c], vertices[c + 2], vertices[n], vertices[n + 2]);
            const Vector3 rightJoint =
                corner(vertices[c + 1], vertices[c + 3], vertices[n + 1], vertices[n + 3]);
            vertices[c + 2] = vertices[n] = leftJoint;
            vertices[c + 3] = vertices[n + 1] = rightJoint;
        }
    }

    t.setPosition({0, 0, 0});
    const Vector3 offset = MathExtensions::Average(vertices);
    t.setPosition(offset);
    // Plain subtraction is the inverse placement of an unturned, unscaled road object; any
    // other placement (a turned object, a scaled parent) goes through the full inverse.
    const bool plainPlacement =
        t.rotation() == host::Quaternion::identity() && t.lossyScale() == Vector3(1, 1, 1);
    for (Vector3& v : vertices) {
        v.y = GroundHeight(v) + groundOffset;
        v = plainPlacement ? v - offset : t.InverseTransformPoint(v);
    }

    auto mesh = std::make_shared<host::Mesh>();
    mesh->name = "Road";
    mesh->setVertices(vertices);
    mesh->setTriangles(std::move(triangles));
    mesh->setUv(CalculateUV(mesh->vertices()));
    mesh->RecalculateNormals();
    filter->setMesh(std::move(mesh));
    if (mat) renderer->setMaterial(mat);
}

float Road::GroundHeight(Vector3 v) {
    host::RaycastHit hit;
    if (host::Physics::Raycast(v, Vector3::down(), hit)) return hit.point.y;
    if (host::Physics::Raycast(v, Vector3::up(), hit)) return hit.point.y;
    if (host::Physics::Raycast(v + Vector3(0, 1000, 0), Vector3::down(), hit)) return hit.point.y;
    return v.y;
}

std::vector<Vector2> Road::CalculateUV(const std::vector<Vector3>& vertices) const {
    std::vector<Vector2> uv(vertices.size());
    if (vertices.size() < 4) return uv;
    const float width = Vector3::Distance(vertices[0], vertices[1]);
    // A road of no width has no texture scale; its coordinates all stay at the origin.
    if (width == 0.0f) return uv;
    Vector2 prev(0, 0);
    for (size_t k = 0; k * 4 + 3 < vertices.size(); ++k) {
        const size_t first = k * 4;
        const Vector3 centre =
            MathExtensions::Average({vertices.begin() + long(first), vertices.begin() + long(first) + 4});
        const float turn = (k < theta.size() ? theta[k] : 0.0f) + quarterTurn;
        for (size_t i = first; i < first + 4; ++i) {
            Vector2 flat =
                MathExtensions::ToXZ2D(MathExtensions::RotateAroundPoint(vertices[i], centre, turn));
            uv[i] = Vector2(flat.x / width, flat.y / width);
        }
        const Vector2 shift = prev - uv[first];
        for (size_t i = first; i < first + 4; ++i)
            uv[i] = uv[i] + shift;
        prev = uv[first + 2];
    }
    // Scale so that the start's right edge sits at u = 1 (a zero u there cannot be scaled).
    if (uv[1].x != 0.0f) {
        const float scale = 1.0f / uv[1].x;
        for (Vector2& c : uv)
            c = Vector2(c.x * scale, c.y * scale);
    }
    for (Vector2& c : uv) {
        if (swapUV) c = Vector2(c.y, c.x);
        if (flipU) c.x = -c.x;
        if (flipV) c.y = -c.y;
        c = Vector2((c.x + uvOffset.x) * uvScale.x, (c.y + uvOffset.y) * uvScale.y);
    }
    return uv;
}

} // namespace game
