// The road builder: mesh layout, mitred joints, ground following and texture coordinates.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "geometry/geometry_types.h"
#include "geometry/road.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/render_install.h"
#include "host/scene/scene_loader.h"

namespace {

using host::Vector2;
using host::Vector3;

// Common ground for the road tests: makeRoad sets up a road, the test adjusts its fields and calls
// Refresh, and the helpers then read the mesh of the road made last. The world owns the objects;
// the fixture keeps a plain pointer.
class RoadTest : public ::testing::Test {
protected:
    game::Road& makeRoad(std::vector<Vector3> points, bool connectEnds = false) {
        road = &host::GameObject::Create("Road").AddComponent<game::Road>();
        road->points = std::move(points);
        road->connectEnds = connectEnds;
        // Turned off so that the mesh is built only by the explicit Refresh, after the test has
        // finished setting fields.
        road->refreshOnStart = false;
        return *road;
    }
    // Null when the object has no mesh filter. worldVertices does not check for that, so it may be
    // called only after a successful build.
    std::shared_ptr<host::Mesh> mesh() const {
        auto filter = road->gameObject().GetComponent<host::MeshFilter>();
        return filter ? filter->sharedMesh() : nullptr;
    }
    // The mesh's vertices where they lie in the world.
    std::vector<Vector3> worldVertices() const {
        std::vector<Vector3> out;
        for (const Vector3& v : mesh()->vertices())
            out.push_back(road->transform().TransformPoint(v));
        return out;
    }
    // The size is the full extent: a box centred at height 10 and 2 high reaches from 9 to 11.
    static host::GameObject& addBox(Vector3 centre, Vector3 size) {
        host::GameObject& go = host::GameObject::Create("Box");
        go.transform().setPosition(centre);
        go.AddComponent<host::BoxCollider>().setSize(size);
        return go;
    }

    host::World world;
    game::Road* road = nullptr;
};

struct LayoutCase {
    const char* name;
    int points;
    bool connectEnds;
    int vertices, indices;
};

// RoadTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RoadLayout : public RoadTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RoadLayout, HasFourVerticesAndTwoTrianglesPerSegment) {
    const LayoutCase& c = GetParam();
    const std::vector<Vector3> pool = {{0, 0, 0}, {10, 0, 0}, {15, 0, 8}};
    // The case takes the first points of the pool, so its count must not exceed three.
    makeRoad({pool.begin(), pool.begin() + c.points}, c.connectEnds).Refresh();
    ASSERT_TRUE(mesh());
    EXPECT_EQ(mesh()->vertexCount(), c.vertices);
    EXPECT_EQ(int(mesh()->triangles().size()), c.indices);
    EXPECT_EQ(int(mesh()->uv().size()), c.vertices);
    EXPECT_EQ(int(road->theta.size()), c.vertices / 4);
    for (int k = 0; k < c.vertices / 4; ++k) {
        // Each segment stores left start, right start, left end, right end. The triangles 2, 1, 0
        // and 2, 3, 1 share the diagonal from 1 to 2, and their winding is what turns the normals
        // upward, as checked below.
        const std::vector<int> expected = {4 * k + 2, 4 * k + 1, 4 * k, 4 * k + 2, 4 * k + 3, 4 * k + 1};
        EXPECT_EQ(
            std::vector<int>(mesh()->triangles().begin() + 6 * k, mesh()->triangles().begin() + 6 * k + 6),
            expected);
    }
    // The road faces the sky.
    for (const Vector3& n : mesh()->normals())
        EXPECT_GT(n.y, 0.99f);
}

// An open road of n points has n - 1 segments, a closed one has n. Three closed points give 3 * 4
// = 12 vertices and 3 * 6 = 18 indices, and two closed points give a segment out and another back.
INSTANTIATE_TEST_SUITE_P(Cases, RoadLayout,
                         ::testing::Values(LayoutCase{"two_open", 2, false, 4, 6},
                                           LayoutCase{"two_closed_there_and_back", 2, true, 8, 12},
                                           LayoutCase{"three_open", 3, false, 8, 12},
                                           LayoutCase{"three_closed", 3, true, 12, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, StraightSegmentHasItsLeftEdgeAtPlusZAndSitsAtItsAverage) {
    makeRoad({{0, 0, 0}, {10, 0, 0}}).Refresh();
    // The object moves to the average of its points, (0 + 10) / 2 = 5, and the vertices are stored
    // relative to it, so the world x of 0 becomes -5 in the mesh. With the default width the edges
    // lie 1 to each side, and 0.1 is the default ground offset.
    EXPECT_EQ(road->transform().position(), Vector3(5, 0, 0));
    const auto v = worldVertices();
    EXPECT_EQ(v[0], Vector3(0, 0.1f, 1));
    EXPECT_EQ(v[1], Vector3(0, 0.1f, -1));
    EXPECT_EQ(v[2], Vector3(10, 0.1f, 1));
    EXPECT_EQ(v[3], Vector3(10, 0.1f, -1));
    EXPECT_EQ(mesh()->vertices()[0], Vector3(-5, 0.1f, 1)) << "vertices are kept relative to the object";
}

TEST_F(RoadTest, LeftEdgeStaysLeftOfTravelInEveryDirection) {
    // A road run backwards (toward -x) keeps its left edge at +90 degrees from the travel.
    for (Vector3 end : {Vector3(7, 0, 7), Vector3(-7, 0, -7), Vector3(-7, 0, 3)}) {
        makeRoad({{0, 0, 0}, end}).Refresh();
        const auto v = worldVertices();
        // The road starts at the origin, so its first two vertices are the edge offsets
        // themselves. Turning (x, y) by 90 degrees gives (-y, x): for the travel (0.71, 0.71) the
        // left edge is at (-0.71, 0.71). The ends (7, 7) and (-7, -7) have the same slope, so a
        // builder that used the slope alone would swap the edges of one of them.
        const Vector2 dir = Vector2(end.x, end.z).normalized();
        const Vector2 leftOffset(v[0].x, v[0].z), rightOffset(v[1].x, v[1].z);
        EXPECT_NEAR(leftOffset.x, -dir.y, 1e-5f) << end.x << "," << end.z;
        EXPECT_NEAR(leftOffset.y, dir.x, 1e-5f);
        EXPECT_NEAR(rightOffset.x, dir.y, 1e-5f);
        EXPECT_NEAR(rightOffset.y, -dir.x, 1e-5f);
        // The road is destroyed and a frame is run before the next round creates another one and
        // points the fixture to it.
        host::Destroy(&road->gameObject());
        world.frame(1.0 / 60);
    }
}

TEST_F(RoadTest, JointsAreMitredOnBothEdges) {
    makeRoad({{0, 0, 0}, {10, 0, 0}, {20, 0, 10}}).Refresh();
    const auto v = worldVertices();
    // The half width is 1, so the joint corners shift along the first segment by tan(22.5
    // degrees), about 0.414. The road turns toward its left edge, which therefore ends early at
    // 9.586, while the right edge runs on to 10.414.
    const float mitre = std::tan(std::numbers::pi_v<float> / 8); // half of the 45 degree turn
    EXPECT_NEAR(v[2].x, 10 - mitre, 1e-4f);
    EXPECT_NEAR(v[2].z, 1, 1e-4f);
    EXPECT_NEAR(v[3].x, 10 + mitre, 1e-4f);
    EXPECT_NEAR(v[3].z, -1, 1e-4f);
    EXPECT_EQ(v[4], v[2]) << "the next segment starts where this one ends";
    EXPECT_EQ(v[5], v[3]);
    // The last segment has no neighbour to meet, so its end is cut at a right angle: the left
    // offset of the direction (0.71, 0.71) is (-0.71, 0.71).
    EXPECT_EQ(v[6], Vector3(20 - std::sqrt(0.5f), 0.1f, 10 + std::sqrt(0.5f))) << "open ends are square";
}

TEST_F(RoadTest, ClosedLoopJoinsItsLastSegmentToTheFirst) {
    makeRoad({{0, 0, 0}, {10, 0, 0}, {5, 0, 8}}, true).Refresh();
    const auto v = worldVertices();
    for (int c = 0; c < 12; c += 4) {
        // The remainder wraps the last segment round: after the one starting at vertex 8 comes
        // vertex 0, which is the joint that closes the loop.
        const int next = (c + 4) % 12;
        EXPECT_EQ(v[size_t(c + 2)], v[size_t(next)]) << "joint after segment " << c / 4;
        EXPECT_EQ(v[size_t(c + 3)], v[size_t(next + 1)]);
    }
    // Inside a loop run anticlockwise seen from above, the left edge is the inner one.
    const Vector3 centre(5, 0, 8.0f / 3);
    for (int i = 0; i < 12; i += 4)
        EXPECT_LT(Vector3::Distance(v[size_t(i)], centre), Vector3::Distance(v[size_t(i + 1)], centre));
}

TEST_F(RoadTest, FewerThanTwoPointsKeepTheOldMesh) {
    makeRoad({{0, 0, 0}, {10, 0, 0}}).Refresh();
    // Keeping this pointer also keeps the old mesh alive, so a new mesh cannot turn up at the same
    // address and make the comparison at the end misleading.
    auto before = mesh();
    // One point and no points both leave Refresh without a segment to build, and the earlier mesh
    // stays in place untouched.
    road->points = {{3, 0, 3}};
    road->Refresh();
    EXPECT_EQ(mesh(), before);
    road->points.clear();
    road->Refresh();
    EXPECT_EQ(mesh(), before);
    road->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 5}};
    road->Refresh();
    EXPECT_NE(mesh(), before) << "a refresh with points replaces the mesh";
    EXPECT_EQ(mesh()->vertexCount(), 8);
}

TEST_F(RoadTest, GivesTheRendererItsMaterialAndResetsTheScale) {
    auto asphalt = std::make_shared<host::Material>();
    asphalt->name = "asphalt";
    makeRoad({{0, 0, 0}, {4, 0, 0}});
    // Vertices are offset from the object by its position alone, so a scale left at 3 would draw
    // the road three times too wide. Refresh has to put it back to 1.
    road->transform().setLocalScale({3, 3, 3});
    road->mat = asphalt;
    road->Refresh();
    EXPECT_EQ(road->transform().localScale(), Vector3(1, 1, 1));
    auto renderer = road->gameObject().GetComponent<host::MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sharedMaterial(), asphalt);
}

// The expected height is that of the surface; the test adds the default offset of 0.1 itself.
struct GroundCase {
    const char* name;
    float pointHeight;
    Vector3 boxCentre, boxSize; // zero size: no collider
    float expectedHeight;
};

class RoadGround : public RoadTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RoadGround, EveryVertexLiesJustAboveTheSurfaceFound) {
    const GroundCase& c = GetParam();
    if (c.boxSize.x > 0) addBox(c.boxCentre, c.boxSize);
    // The bend in the middle matters: its joint vertices start the ground search from height 0,
    // while the open ends start from the height of the points. One case thus covers two starting
    // heights.
    makeRoad({{0, c.pointHeight, 0}, {10, c.pointHeight, 0}, {20, c.pointHeight, 6}}).Refresh();
    for (const Vector3& v : worldVertices())
        EXPECT_NEAR(v.y, c.expectedHeight + 0.1f, 1e-4f);
}

// The boxes are wide enough to lie under or over the whole road. The one below spans 0 to 2, so
// its top gives 2; the one above spans 5 to 7 and is met from underneath at 5. The block spans -2
// to 2 with the road starting inside it, and the search still ends on its top at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadGround,
    ::testing::Values(
        // The joint vertices sit at height 0 before the ground pass, the others at the points'.
        GroundCase{"no_collider_keeps_the_height_at_the_joints_zero", 0, {}, {}, 0},
        GroundCase{"onto_a_box_below", 5, {10, 1, 0}, {40, 2, 40}, 2},
        GroundCase{"onto_the_underside_of_a_surface_above", -3, {10, 6, 0}, {40, 2, 40}, 5},
        GroundCase{"from_inside_a_block_onto_its_top", 1, {10, 0, 0}, {40, 4, 40}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, WithoutAnySurfaceEachVertexKeepsItsOwnHeight) {
    makeRoad({{0, 4, 0}, {10, 4, 0}, {20, 4, 6}}).Refresh();
    // Vertex 2 belongs to the joint and ends at 0 + 0.1, while vertices 0 and 7 are at the open
    // ends and keep 4 + 0.1.
    const auto v = worldVertices();
    EXPECT_NEAR(v[0].y, 4.1f, 1e-5f);
    EXPECT_NEAR(v[2].y, 0.1f, 1e-5f) << "a mitred joint is set at height 0";
    EXPECT_NEAR(v[7].y, 4.1f, 1e-5f);
}

TEST_F(RoadTest, GroundHeightTriesBelowThenAboveThenFromHighUp) {
    addBox({0, 10, 0}, {4, 2, 4}); // 9..11
    addBox({0, -5, 0}, {4, 2, 4}); // -6..-4
    // Height 0 lies between the boxes, and the top of the lower one wins although the upper one is
    // also in reach. The function returns the bare surface height, without the road's offset.
    EXPECT_FLOAT_EQ(game::Road::GroundHeight({0, 0, 0}), -4);
    EXPECT_FLOAT_EQ(game::Road::GroundHeight({0, 20, 0}), 11);
    EXPECT_FLOAT_EQ(game::Road::GroundHeight({0, -20, 0}), -6) << "nothing below: the underside above";
    // No box lies at x 50, so all the searches fail and the starting height comes back unchanged.
    EXPECT_FLOAT_EQ(game::Road::GroundHeight({50, 3, 0}), 3) << "nothing anywhere";
}

struct UvCase {
    const char* name;
    bool swapUV, flipU, flipV;
    Vector2 offset, scale;
    std::vector<Vector2> expected;
};

class RoadUv : public RoadTest, public ::testing::WithParamInterface<UvCase> {};

// The plain coordinates are u from 0 to 1 across and v in road widths along. The swap comes before
// the flips: (1, 5) becomes (5, 1), and flipU then makes it (-5, 1). The offset is added before
// scaling: u gives (0 + 0.5) * 2 = 1 and (1 + 0.5) * 2 = 3, and v gives 5 * 3 = 15.
TEST_P(RoadUv, RunAcrossInUAndAlongInVInRoadWidths) {
    const UvCase& c = GetParam();
    makeRoad({{0, 0, 0}, {10, 0, 0}});
    // Set before Refresh, as the coordinates are written into the mesh when it is built.
    road->swapUV = c.swapUV, road->flipU = c.flipU, road->flipV = c.flipV;
    road->uvOffset = c.offset, road->uvScale = c.scale;
    road->Refresh();
    const auto& uv = mesh()->uv();
    ASSERT_EQ(uv.size(), c.expected.size());
    for (size_t i = 0; i < uv.size(); ++i) {
        EXPECT_NEAR(uv[i].x, c.expected[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(uv[i].y, c.expected[i].y, 1e-5f) << "vertex " << i;
    }
}

// A 10 long, 2 wide road: five road widths along.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadUv,
    ::testing::Values(
        UvCase{"before_the_flips", false, false, false, {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {0, 5}, {1, 5}}},
        UvCase{"default_flips_negate_both",
               false,
               true,
               true,
               {0, 0},
               {1, 1},
               {{0, 0}, {-1, 0}, {0, -5}, {-1, -5}}},
        UvCase{"flip_u_only", false, true, false, {0, 0}, {1, 1}, {{0, 0}, {-1, 0}, {0, 5}, {-1, 5}}},
        UvCase{"swapped", true, false, false, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {5, 0}, {5, 1}}},
        UvCase{"swapped_then_flipped", true, true, false, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {-5, 0}, {-5, 1}}},
        UvCase{
            "offset_then_scale", false, false, false, {0.5f, 0}, {2, 3}, {{1, 0}, {3, 0}, {1, 15}, {3, 15}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadTest, TextureRunsOnFromSegmentToSegment) {
    makeRoad({{0, 0, 0}, {10, 0, 0}, {20, 0, 10}});
    road->flipU = road->flipV = false;
    road->Refresh();
    const auto& uv = mesh()->uv();
    EXPECT_EQ(uv[4], uv[2]) << "the second segment starts where the first ended";
    EXPECT_NEAR(uv[1].x, 1, 1e-6f);
    // The second segment is about 14.1 long, close to seven widths of 2, so a gain of 4 leaves
    // room for the edge shortened by the mitre.
    EXPECT_GT(uv[6].y, uv[4].y + 4) << "v keeps growing along the road";
    // The mitred joint is wider than the road by 1 / cos of half the turn, and so is its
    // texture: the scale is the road's width at its start.
    EXPECT_NEAR(Vector2::Distance(uv[4], uv[5]), 1 / std::cos(std::numbers::pi_v<float> / 8), 1e-4f);
}

TEST_F(RoadTest, SceneLoadBuildsTheRoadOnTheGroundUnderIt) {
    // The scene names a collider, a road and a material, so the types of all three modules must be
    // known before it is loaded.
    host::registerPhysicsTypes();
    host::registerRenderTypes();
    game::registerGeometryTypes(host::TypeRegistry::instance());
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Ground", "position": [0, -1, 0],
         "components": [{"type": "BoxCollider", "size": [100, 2, 100]}]},
        {"name": "Track",
         "components": [{"type": "Road", "points": [[-10, 3, 0], [0, 3, 5], [10, 3, 0]],
                         "roadWidth": 2, "groundOffset": 0.25, "mat": "grass"}]}]})");
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "road scene", diag));
    EXPECT_TRUE(diag.ok());
    // Loading only fills in the fields; the mesh appears when the first frame starts the
    // component, since this scene does not turn refreshOnStart off.
    world.frame(1.0 / 60);
    auto track = host::GameObject::Find("Track");
    ASSERT_TRUE(track);
    // Points the fixture at a road that makeRoad did not create, so that mesh and worldVertices
    // work on it.
    road = track->GetComponent<game::Road>().get();
    ASSERT_TRUE(mesh()) << "the road built its mesh when the scene started";
    EXPECT_EQ(mesh()->vertexCount(), 8);
    // The ground box is centred at -1 and 2 high, so its top is at 0 and only the offset of 0.25
    // remains.
    for (const Vector3& v : worldVertices())
        EXPECT_NEAR(v.y, 0.25f, 1e-3f);
    // roadWidth is the distance from the centre line to an edge: a value of 2 gives a road 4
    // across.
    EXPECT_NEAR(Vector3::Distance(worldVertices()[0], worldVertices()[1]), 4, 1e-4f);
    auto renderer = track->GetComponent<host::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->name, "grass");
}

} // namespace
