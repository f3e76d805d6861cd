// The renderer's cheaper paths must draw what the full ones do: coarser round primitives when
// they stand small on screen, opaque textures with holes, and alpha-blended and additive
// sprites sharing one draw.
#include <cmath>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/render/offscreen_render.h"
#include "host/render/texture.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

struct RoundCase {
    PrimitiveType kind;
    const char* name;
};

class CoarserPrimitive : public testing::TestWithParam<RoundCase> {};

TEST_P(CoarserPrimitive, FewerTrianglesOnTheSameSurfaceOnlyWhenSmall) {
    std::shared_ptr<Mesh> full = Primitives::mesh(GetParam().kind);
    EXPECT_EQ(Primitives::coarserFor(full.get(), 200), nullptr) << "large on screen: the full mesh";
    size_t previous = full->triangles().size();
    for (float radius : {14.0f, 6.0f, 3.0f}) {
        auto coarse = Primitives::coarserFor(full.get(), radius);
        ASSERT_NE(coarse, nullptr) << radius;
        EXPECT_LE(coarse->triangles().size(), previous) << radius;
        EXPECT_LT(coarse->triangles().size(), full->triangles().size()) << radius;
        previous = coarse->triangles().size();
        // Inside the full one by no more than the sag of its coarsest facets (six around), and
        // every vertex on the full primitive's surface.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(coarse->bounds().extents[axis], full->bounds().extents[axis] + 1e-4f);
            EXPECT_GE(coarse->bounds().extents[axis],
                      full->bounds().extents[axis] - 0.5f * (1 - std::cos(Mathf::PI / 6)));
        }
        for (const Vector3& v : coarse->vertices()) {
            Vector3 axis = GetParam().kind == PrimitiveType::Sphere ? v : Vector3(v.x, 0, v.z);
            if (GetParam().kind == PrimitiveType::Capsule && std::abs(v.y) > 0.5f)
                axis = Vector3(v.x, v.y - std::copysign(0.5f, v.y), v.z);
            const float r = axis.magnitude();
            if (r > 1e-4f) {
                EXPECT_NEAR(r, 0.5f, 1e-4f) << GetParam().name;
            }
        }
        EXPECT_EQ(coarse->uv().size(), coarse->vertices().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Round, CoarserPrimitive,
                         testing::Values(RoundCase{PrimitiveType::Sphere, "sphere"},
                                         RoundCase{PrimitiveType::Capsule, "capsule"},
                                         RoundCase{PrimitiveType::Cylinder, "cylinder"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Segments around a coarse cylinder: the distinct directions of its rim's corners.
int segmentsAround(const Mesh& m) {
    std::vector<float> angles;
    for (const Vector3& v : m.vertices()) {
        if (v.y < 0.99f || Vector3(v.x, 0, v.z).magnitude() < 0.4f) continue;
        const float a = std::atan2(v.z, v.x);
        bool seen = false;
        for (float b : angles)
            seen = seen || std::abs(std::remainder(a - b, 2 * Mathf::PI)) < 1e-3f;
        if (!seen) angles.push_back(a);
    }
    return int(angles.size());
}

// The fewest segments whose chord sags at most half a pixel at that radius, not the next of a
// few fixed steps: 7 pixels needs 9 where 12 would be drawn otherwise.
TEST(CoarserPrimitiveSegments, JustEnoughForHalfAPixelOfSag) {
    const struct {
        float radiusPixels;
        int segments; // 0: the full mesh
    } cases[] = {{0, 6}, {3, 6}, {5, 7}, {7, 9}, {9, 10}, {14, 12}, {40, 20}, {60, 0}};
    std::shared_ptr<Mesh> full = Primitives::mesh(PrimitiveType::Cylinder);
    for (const auto& c : cases) {
        auto coarse = Primitives::coarserFor(full.get(), c.radiusPixels);
        if (c.segments == 0) {
            EXPECT_EQ(coarse, nullptr) << c.radiusPixels;
            continue;
        }
        ASSERT_NE(coarse, nullptr) << c.radiusPixels;
        const int n = segmentsAround(*coarse);
        EXPECT_EQ(n, c.segments) << c.radiusPixels;
        EXPECT_LE(c.radiusPixels * (1 - std::cos(Mathf::PI / float(n))), 0.5f) << c.radiusPixels;
    }
    EXPECT_EQ(Primitives::coarserFor(full.get(), std::nanf("")), nullptr) << "no size: the full mesh";
}

TEST(CoarserPrimitiveOthers, FlatAndOwnMeshesAreAlwaysDrawnWhole) {
    EXPECT_EQ(Primitives::coarserFor(Primitives::mesh(PrimitiveType::Cube).get(), 2), nullptr);
    EXPECT_EQ(Primitives::coarserFor(Primitives::mesh(PrimitiveType::Plane).get(), 2), nullptr);
    // A copy of the sphere is the game's own mesh now; its vertices may have been changed.
    Mesh copy = *Primitives::mesh(PrimitiveType::Sphere);
    EXPECT_EQ(Primitives::coarserFor(&copy, 2), nullptr);
    EXPECT_EQ(Primitives::coarserFor(nullptr, 2), nullptr);
}

class RenderPaths : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        registerRenderTypes();
    }
    static Color at(const Texture& t, int x, int yFromTop) {
        return t.GetPixel(x, t.height() - 1 - yFromTop);
    }
    static Camera& blackCamera() {
        Camera& cam = rendertest::addCamera({0, 0, -5}, {0, 0, 0}, 40);
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color(0, 0, 0);
        return cam;
    }
};

TEST_F(RenderPaths, OpaqueTextureWithHolesShowsWhatIsBehind) {
    World world;
    blackCamera();
    // Left half solid red, right half see-through.
    auto tex = std::make_shared<Texture>(8, 8, "half");
    tex->filterMode = TextureFilter::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->SetPixel(x, y, x < 4 ? Color(1, 0, 0, 1) : Color(1, 0, 0, 0));
    tex->Apply();
    auto mat = std::make_shared<Material>(MaterialKind::Unlit);
    mat->mainTexture = tex;
    GameObject& quad = Primitives::Create(PrimitiveType::Quad);
    quad.transform().setLocalScale({3, 3, 1});
    quad.GetComponent<MeshRenderer>()->setSharedMaterial(mat);
    world.frame(1.0 / 60);
    Texture pic;
    ASSERT_TRUE(renderToTexture(world, pic, 160, 120));
    Color left = at(pic, 60, 60), right = at(pic, 100, 60);
    EXPECT_GT(left.r, 0.9f) << "the solid half";
    EXPECT_LT(right.r, 0.05f) << "the hole shows the background";
}

TEST_F(RenderPaths, SmallSphereStaysRoundWhenDrawnCoarse) {
    World world;
    blackCamera();
    auto mat = std::make_shared<Material>(MaterialKind::Unlit, Color(0, 1, 0));
    GameObject& ball = Primitives::Create(PrimitiveType::Sphere);
    ball.transform().setPosition({0, 0, 20}); // about 26 pixels across at this size
    ball.GetComponent<MeshRenderer>()->setSharedMaterial(mat);
    world.frame(1.0 / 60);
    Texture pic;
    ASSERT_TRUE(renderToTexture(world, pic, 640, 480));
    int covered = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            covered += at(pic, x, y).g > 0.5f;
    // The disc's area: pi r^2 with r the projected radius.
    const float focal = 240.0f / std::tan(20.0f * Mathf::Deg2Rad);
    const float r = 0.5f * focal / std::sqrt(25.0f * 25.0f - 0.25f);
    EXPECT_NEAR(float(covered), Mathf::PI * r * r, Mathf::PI * r * r * 0.15f);
    EXPECT_GT(at(pic, 320, 240).g, 0.9f) << "the middle";
}

TEST_F(RenderPaths, AlphaAndAdditiveSpritesBlendEachTheirWay) {
    World world;
    Camera& cam = blackCamera();
    cam.backgroundColor = Color(0.2f, 0.2f, 0.2f);
    auto makeSystem = [](const char* name, Vector3 at, ParticleBlend blend, Color c) -> ParticleSystem& {
        GameObject& go = GameObject::Create(name);
        go.transform().setPosition(at);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.looping = false;
        ps.emissionRate = 0;
        ps.startSpeed = {0, 0};
        ps.startLifetime = {10, 10};
        ps.startSize = {2.5f, 2.5f};
        ps.shapeRadius = 0;
        ps.startColor = c;
        ps.blend = blend;
        ps.bursts = {{0, 1}};
        ps.Play();
        return ps;
    };
    makeSystem("Tint", {-1.2f, 0, 0}, ParticleBlend::Alpha, Color(1, 0, 0, 0.5f));
    makeSystem("Glow", {1.2f, 0, 0}, ParticleBlend::Additive, Color(0, 0, 1, 0.5f));
    world.frames(2, 1.0 / 60);
    Texture pic;
    ASSERT_TRUE(renderToTexture(world, pic, 160, 120));
    // Alpha: half red over grey; additive: grey plus half blue (the sprite's middle is opaque).
    Color tint = at(pic, 40, 60), glow = at(pic, 120, 60);
    EXPECT_NEAR(tint.r, 0.6f, 0.05f);
    EXPECT_NEAR(tint.g, 0.1f, 0.05f);
    EXPECT_NEAR(glow.r, 0.2f, 0.05f);
    EXPECT_NEAR(glow.b, 0.7f, 0.05f);
}

} // namespace
