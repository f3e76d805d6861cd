// Which meshes may be lit per corner, and when a flat face cannot catch a highlight: the bound must
// never call a highlight invisible where a pixel would show it.
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/math/mathf.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/render/mesh.h"
#include "host/render/mesh_shading.h"
#include "host/render/primitives.h"

namespace {

using namespace host;

struct FlatCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    size_t normals; // 0: curved, lit per pixel
};

void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<Mesh> triangles(std::vector<Vector3> normals, int count) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int i = 0; i < count * 3; ++i)
        v.push_back({float(i), float(i % 3), 0}), t.push_back(i);
    m->setVertices(v);
    m->setNormals(std::move(normals));
    m->setTriangles(t);
    return m;
}

std::shared_ptr<Mesh> fan(int faces) {
    std::vector<Vector3> n;
    for (int i = 0; i < faces; ++i) {
        const float a = float(i) * 0.3f;
        for (int k = 0; k < 3; ++k)
            n.push_back({std::sin(a), 0, std::cos(a)});
    }
    return triangles(n, faces);
}

class FlatNormals : public testing::TestWithParam<FlatCase> {};

TEST_P(FlatNormals, FindsEachFaceDirectionOnceOrNone) {
    EXPECT_EQ(flatFaceNormals(*GetParam().mesh).size(), GetParam().normals);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, FlatNormals,
    testing::Values(FlatCase{"Cube", Primitives::mesh(PrimitiveType::Cube), 6},
                    FlatCase{"Plane", Primitives::mesh(PrimitiveType::Plane), 1},
                    FlatCase{"Sphere", Primitives::mesh(PrimitiveType::Sphere), 0},
                    FlatCase{"Cylinder", Primitives::mesh(PrimitiveType::Cylinder), 0},
                    // One corner bent a little: curved.
                    FlatCase{"BentCorner", triangles({{0, 1, 0}, {0, 1, 0}, {0.01f, 1, 0}}, 1), 0},
                    // Corners that differ only in length point one way after normalising.
                    FlatCase{"UnnormalisedButEqual", triangles({{0, 2, 0}, {0, 2, 0}, {0, 2, 0}}, 1), 1},
                    // No normals: the renderer lights them as facing up.
                    FlatCase{"NoNormals", triangles({}, 2), 1}, FlatCase{"EightFaces", fan(8), 8},
                    FlatCase{"TooManyFaces", fan(9), 0},
                    FlatCase{"ZeroNormal", triangles({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1), 0}),
    [](const testing::TestParamInfo<FlatCase>& i) { return std::string(i.param.name); });

// The corner rays of a perspective camera at `eye` looking along `forward` (+y up).
std::array<Vector3, 4> viewOf(const Vector3& forward, float fovDegrees, float aspect) {
    const Vector3 f = forward.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), f).normalized();
    const Vector3 up = Vector3::Cross(f, right);
    const float ty = std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad), tx = ty * aspect;
    return {(f - right * tx - up * ty).normalized(), (f + right * tx - up * ty).normalized(),
            (f + right * tx + up * ty).normalized(), (f - right * tx + up * ty).normalized()};
}

float highlight(const Vector3& n, const Vector3& toLight, const Vector3& toEye, float brightness) {
    if (Vector3::Dot(n, toLight) <= 0) return 0;
    const float s = std::max(0.0f, Vector3::Dot(n, (toLight + toEye).normalized()));
    return std::pow(s, 32.0f) * 0.18f * brightness;
}

struct HighlightCase {
    const char* name;
    Vector3 eye, forward, toLight;
    float fov, brightness;
    bool shows;
};

void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class FloorHighlight : public testing::TestWithParam<HighlightCase> {};

// A 400 m floor (normal up) under the sun.
TEST_P(FloorHighlight, IsCalledVisibleExactlyWhereItCanShow) {
    const HighlightCase& c = GetParam();
    const Vector3 n[1] = {Vector3::up()};
    const auto view = viewOf(c.forward, c.fov, 16.0f / 9.0f);
    EXPECT_EQ(highlightCanShow(n, Vector3::zero(), 283, c.eye, {c.toLight.normalized(), c.brightness}, view),
              c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Views, FloorHighlight,
    testing::Values(
        // Looking down at where the sun is mirrored.
        HighlightCase{"TowardsTheMirroredSun", {0, 12, -40}, {0, -1, 1}, {0, 1, 1}, 60, 1, true},
        // The sun behind the camera and high: the floor only ever faintly lit off the peak.
        HighlightCase{
            "SunBehindTheCamera", {0, 12, -40}, {0, -12, 50}, {-0.557f, 0.766f, -0.321f}, 60, 1, false},
        HighlightCase{"NoLight", {0, 12, -40}, {0, -1, 1}, {0, 1, 1}, 60, 0, false},
        HighlightCase{"SunBelowTheFloor", {0, 12, -40}, {0, -1, 1}, {0, -1, 1}, 60, 1, false},
        // A narrow view beside the peak, as through a scope: still well off it.
        HighlightCase{"NarrowViewAside", {0, 2, 0}, {1, -0.05f, 0}, {0, 0.7f, 1}, 10, 1, false},
        HighlightCase{"NarrowViewOnThePeak", {0, 2, 0}, {0, -0.3f, 1}, {0, 0.3f, 1}, 10, 1, true}),
    [](const testing::TestParamInfo<HighlightCase>& i) { return std::string(i.param.name); });

// Random small faces in random views: wherever a point of the face within the view shows a
// highlight of half a colour step, the bound must say it can show.
TEST(HighlightBound, NeverMissesAHighlightThatShows) {
    RandomStream rng(11);
    auto unit = [&] { return rng.onUnitSphere(); };
    int shown = 0, hidden = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const Vector3 n = unit(), toLight = unit();
        const Vector3 centre{rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)};
        const float radius = rng.Range(0.2f, 3.0f);
        const Vector3 eye = centre + unit() * rng.Range(radius + 0.5f, 40.0f);
        const Vector3 forward = (centre - eye + unit() * radius).normalized();
        const float fov = rng.Range(8.0f, 70.0f);
        const auto view = viewOf(forward, fov, 1.5f);
        const Vector3 normals[1] = {n};
        const bool bound = highlightCanShow(normals, centre, radius, eye, {toLight, 1.1f}, view);
        // Points of the face's plane within the sphere, seen within the view.
        const Vector3 a =
            Vector3::Cross(n, std::abs(n.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
        const Vector3 b = Vector3::Cross(n, a);
        const float ty = std::tan(fov * 0.5f * Mathf::Deg2Rad), tx = ty * 1.5f;
        const Vector3 right = Vector3::Cross(Vector3::up(), forward).normalized(),
                      up = Vector3::Cross(forward, right);
        float brightest = 0;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                const Vector3 p =
                    centre + a * (radius * (float(i) / 20 - 1)) + b * (radius * (float(j) / 20 - 1));
                if ((p - centre).magnitude() > radius) continue;
                const Vector3 d = p - eye;
                const float depth = Vector3::Dot(d, forward);
                if (depth <= 0 || std::abs(Vector3::Dot(d, right)) > depth * tx ||
                    std::abs(Vector3::Dot(d, up)) > depth * ty)
                    continue;
                brightest = std::max(brightest, highlight(n, toLight, (eye - p).normalized(), 1.1f));
            }
        if (brightest >= 0.5f / 255.0f) {
            ++shown;
            EXPECT_TRUE(bound) << "trial " << trial << ": a highlight of " << brightest * 255 << " steps";
        } else if (!bound) {
            ++hidden;
        }
    }
    // Both answers come up, so the check above is not empty and the bound is not always "shows".
    EXPECT_GT(shown, 10);
    EXPECT_GT(hidden, 50);
}

TEST(UvDensity, IsTheMostATriangleStretchesItsTextureCoordinates) {
    EXPECT_NEAR(uvPerUnitLength(*Primitives::mesh(PrimitiveType::Cube)), 1.0f, 1e-4f);
    EXPECT_NEAR(uvPerUnitLength(*Primitives::mesh(PrimitiveType::Quad)), 1.0f, 1e-4f);
    const Bounds plane = Primitives::mesh(PrimitiveType::Plane)->bounds();
    EXPECT_NEAR(uvPerUnitLength(*Primitives::mesh(PrimitiveType::Plane)), 0.5f / plane.extents.x, 1e-4f);
    // A triangle whose coordinates run twice as fast along one edge as along the other.
    auto m = std::make_shared<Mesh>();
    m->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m->setUv({{0, 0}, {2, 0}, {0, 0.5f}});
    m->setTriangles({0, 1, 2});
    EXPECT_NEAR(uvPerUnitLength(*m), 2.0f, 1e-4f);
    m->setUv({});
    EXPECT_EQ(uvPerUnitLength(*m), 0.0f) << "no coordinates: nothing known";
}

TEST(TransformStretch, IsTheSmallestSingularValue) {
    Matrix4x4 scaled = Matrix4x4::TRS({3, 1, 2}, Quaternion::Euler(20, 40, 10), {2, 5, 3});
    EXPECT_NEAR(smallestStretch(scaled), 2.0f, 0.01f);
    EXPECT_NEAR(smallestStretch(Matrix4x4::TRS({}, Quaternion(), {4, 4, 4})), 4.0f, 0.01f);
    // A non-uniform parent turning a child: sheared, squeezed below its smallest axis scale.
    const Matrix4x4 sheared = Matrix4x4::TRS({}, Quaternion(), {1, 6, 1}) *
                              Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 45), {1, 1, 1});
    const float s = smallestStretch(sheared);
    EXPECT_LE(s, 1.0f);
    EXPECT_GT(s, 0.9f);
    // Every unit direction is stretched at least that much.
    RandomStream rng(3);
    for (int i = 0; i < 200; ++i)
        EXPECT_GE(sheared.MultiplyVector(rng.onUnitSphere()).magnitude(), s);
}

struct DensityCase {
    const char* name;
    float depth, tiling;
    bool trilinear, magnified;
};

void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.name; }

class MagnifiedSampling : public testing::TestWithParam<DensityCase> {};

// A 1 m crate face with a 256-texel texture seen through a 10-degree view 720 pixels high
// (4,115 pixels a metre at 1 m): 0.56 texels a pixel at 9 m.
TEST_P(MagnifiedSampling, TakesTheFullSizeLevelOnlyWhereEveryPixelIsMagnified) {
    const DensityCase& c = GetParam();
    TexelDensity d;
    d.uvPerUnit = 1;
    d.uvScale = {c.tiling, 1};
    d.textureSize = 256;
    d.smallestStretch = 1;
    d.farthestDepth = c.depth;
    d.focalPixels = 360 / std::tan(5 * Mathf::Deg2Rad);
    d.trilinear = c.trilinear;
    EXPECT_EQ(everyPixelMagnified(d), c.magnified);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagnifiedSampling,
                         testing::Values(DensityCase{"Near", 3, 1, false, true},
                                         DensityCase{"JustInside", 8.5f, 1, false, true},
                                         DensityCase{"JustOutside", 9.5f, 1, false, false},
                                         DensityCase{"Far", 60, 1, false, false},
                                         // Blending two levels leaves the full-size one sooner.
                                         DensityCase{"BlendedNear", 3, 1, true, true},
                                         DensityCase{"BlendedAt8m", 8.5f, 1, true, false},
                                         // Tiling four times packs four times the texels into each pixel.
                                         DensityCase{"TiledNear", 3, 4, false, false},
                                         DensityCase{"TiledCloser", 2, 4, false, true}),
                         [](const testing::TestParamInfo<DensityCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
