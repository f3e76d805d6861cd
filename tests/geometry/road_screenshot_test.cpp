// A road of five points draped over rolling hills, drawn offscreen and checked by its colours:
// asphalt where the road runs, grass beside it, sky above the hills.
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/road.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/physics/terrain_collider.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "host/render/primitives.h"
#include "host/render/render_install.h"
#include "host/render/render_settings.h"
#include "host/scene/assets.h"

namespace {

using host::Color;
using host::Vector3;

// 97 samples along 160 units make 96 cells of about 1.67 units each.
constexpr int imageW = 640, imageH = 360;
constexpr float terrainSize = 160;
constexpr int resolution = 97;

// The waves add at most 4.5 + 2 to either side of 7, so the ground stays between 0.5 and 13.5. The
// starting heights of the road below depend on that range.
float hillHeight(float x, float z) {
    return 7 + 4.5f * std::sin(x * 0.045f) * std::cos(z * 0.05f) + 2.0f * std::sin((x + 0.6f * z) * 0.03f);
}

// Dark asphalt with white edge lines and a dashed centre line; u runs across the road, v along
// it (one repeat per road width).
std::shared_ptr<host::Texture> asphaltTexture() {
    auto t = std::make_shared<host::Texture>(64, 64, "asphalt");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // A hash of the pixel position stands in for random noise, so the picture is the same
            // on each run; unsigned overflow simply wraps. The grain adds at most 16 / 255, about
            // 0.06, equally to all channels, which keeps the asphalt grey enough for
            // looksLikeAsphalt.
            unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u;
            float grain = float((h >> 7) % 17) / 255.0f;
            Color c(0.24f + grain, 0.24f + grain, 0.25f + grain);
            const bool edge = (x >= 2 && x <= 4) || (x >= 59 && x <= 61);
            const bool dash = (x >= 31 && x <= 32) && y < 32;
            if (edge || dash) c = Color(0.9f, 0.9f, 0.86f);
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

class RoadScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping in SetUp also keeps the test body from running, so a machine without a context
        // reports a skip and not a failure.
        if (!host::offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        host::registerRenderTypes();
    }
    // Texture rows count from the bottom: in a picture 360 high, row 5 from the top is row 354.
    static Color at(const host::Texture& t, int x, int yFromTop) {
        return t.GetPixel(x, t.height() - 1 - yFromTop);
    }
    // Asks for nearly equal channels and no bright white. It cannot hold together with
    // looksLikeGrass, since one needs green within 0.08 of blue and the other needs it more than
    // 0.08 above.
    static bool looksLikeAsphalt(Color c) {
        return std::fabs(c.r - c.g) < 0.08f && std::fabs(c.g - c.b) < 0.08f && c.g < 0.75f;
    }
    static bool looksLikeGrass(Color c) { return c.g > c.r && c.g > c.b + 0.08f; }
    host::World world;
};

TEST_F(RoadScreenshot, FivePointRoadOverHills) {
    // The hills: one height field for the collider and for the drawn terrain.
    auto field = std::make_shared<host::HeightField>();
    field->width = field->length = terrainSize;
    field->resolution = resolution;
    field->heights.resize(size_t(resolution) * resolution);
    // Divided by one less than the resolution because samples lie on both borders: the last one,
    // 96 * cell, falls exactly on 160.
    const float cell = terrainSize / float(resolution - 1);
    for (int j = 0; j < resolution; ++j)
        for (int i = 0; i < resolution; ++i)
            field->heights[size_t(j) * resolution + size_t(i)] = hillHeight(float(i) * cell, float(j) * cell);
    host::GameObject& ground = host::GameObject::Create("Terrain");
    // The collider is what the road finds beneath it, the child view is what the camera sees. Both
    // come from the same heights, so a road that fits one also lies on the other.
    ground.AddComponent<host::TerrainCollider>().setHeightField(field);
    host::GameObject& terrainView = host::GameObject::Create("Terrain view");
    terrainView.transform().SetParent(&ground.transform());
    terrainView.transform().setLocalPosition({terrainSize / 2, 0, terrainSize / 2}); // the mesh is centred
    terrainView.AddComponent<host::MeshFilter>().setSharedMesh(
        host::makeTerrainMesh(field->heights, resolution, resolution, {terrainSize, 1, terrainSize}));
    host::ContentDiagnostics diag;
    terrainView.AddComponent<host::MeshRenderer>().setSharedMaterial(
        world.service<host::AssetRegistry>().get<host::Material>("grass", diag));
    ASSERT_TRUE(diag.ok());

    host::GameObject& sun = host::GameObject::Create("Sun");
    sun.transform().setEulerAngles({45, 150, 0});
    sun.AddComponent<host::Light>().intensity = 1.1f;
    auto& look = host::GameObject::Create("Render Settings").AddComponent<host::RenderSettings>();
    look.fog = true;
    look.fogDensity = 0.006f;
    // Fog in the colour of the horizon lets the far hills fade into the sky without a visible
    // band.
    look.fogColor = look.skyHorizonColor;

    auto asphalt = std::make_shared<host::Material>();
    asphalt->name = "asphalt";
    asphalt->mainTexture = asphaltTexture();
    auto& road = host::GameObject::Create("Road").AddComponent<game::Road>();
    // The four vertices at the open ends start at 40, above the highest hill, while the joint
    // vertices start at height 0, below the lowest ground. The ground pass must bring both kinds
    // onto the surface.
    road.points = {{60, 40, 20}, {68, 40, 34}, {72, 40, 48}, {70, 40, 62}, {78, 40, 76}};
    // Measured from the centre line to each edge, so the road is 5 units across.
    road.roadWidth = 2.5f;
    road.groundOffset = 0.12f;
    road.mat = asphalt;

    host::GameObject& eye = host::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().setPosition({56, hillHeight(56, 4) + 7, 4});
    eye.transform().LookAt({72, hillHeight(72, 50), 50});
    auto& camera = eye.AddComponent<host::Camera>();
    camera.fieldOfView = 55;

    world.frame(1.0 / 60); // the road builds itself on its first frame
    auto mesh = road.gameObject().GetComponent<host::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // Five points make four segments of four vertices.
    ASSERT_EQ(mesh->vertexCount(), 16);
    for (const Vector3& v : mesh->vertices()) {
        const Vector3 w = road.transform().TransformPoint(v);
        // The collider has samples only at the grid points, while hillHeight is the smooth curve
        // between them, so some difference is allowed on top of the 0.12 offset.
        EXPECT_NEAR(w.y, hillHeight(w.x, w.z) + 0.12f, 0.15f) << "on the hill at " << w.x << ", " << w.z;
    }

    const auto dir = std::filesystem::path(testing::TempDir()) / "geometry_screenshots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "road_over_hills.png").string();
    // Writing the picture and reading it back puts the PNG code in the test as well, and leaves a
    // file to look at after a failure.
    ASSERT_TRUE(host::renderToPng(world, file, imageW, imageH));
    auto png = host::readPng(file);
    ASSERT_TRUE(png);

    // Where the road's own points land in the picture: asphalt; a little aside of them: grass.
    host::Screen::setSize(imageW, imageH);
    int asphaltSeen = 0;
    for (int k = 0; k < 4; ++k) {
        const auto& v = mesh->vertices();
        // Halfway between the centre line and the left edge, halfway along segment k.
        const Vector3 centre =
            (v[size_t(4 * k)] + v[size_t(4 * k + 1)] + v[size_t(4 * k + 2)] + v[size_t(4 * k + 3)]) * 0.25f;
        // Vertices 4k and 4k + 2 are the left edge at the start and at the end of segment k.
        const Vector3 leftMid = (v[size_t(4 * k)] + v[size_t(4 * k + 2)]) * 0.5f;
        // A quarter of the width in from the edge lands near texture column 16, or 48 when
        // mirrored, between the edge lines and the centre dashes.
        const Vector3 onRoad = road.transform().TransformPoint((centre + leftMid) * 0.5f);
        // Three times the half width: about 7.5 units from the centre line, 5 beyond the edge,
        // well onto the grass.
        const Vector3 beside = road.transform().TransformPoint(centre + (leftMid - centre) * 3.0f);
        // The result depends on the screen size set above, which must match the picture. Its y
        // counts from the bottom, so it is turned into a row from the top, which is what at
        // expects.
        const Vector3 p = camera.WorldToScreenPoint(onRoad), q = camera.WorldToScreenPoint(beside);
        const Color road_ = at(*png, int(p.x), imageH - 1 - int(p.y));
        const Color grass = at(*png, int(q.x), imageH - 1 - int(q.y));
        // Counted rather than checked one by one, so the final comparison reports how many of the
        // four segments showed asphalt.
        if (looksLikeAsphalt(road_)) ++asphaltSeen;
        EXPECT_TRUE(looksLikeGrass(grass)) << "segment " << k << " at " << q.x << ", " << q.y << ": "
                                           << grass.r << " " << grass.g << " " << grass.b;
    }
    EXPECT_EQ(asphaltSeen, 4) << "every segment shows its asphalt";
    const Color sky = at(*png, imageW / 2, 5);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky above the hills";
}

} // namespace
