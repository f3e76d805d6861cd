// Meshes, materials, textures and particles as behaviours see them, headless.
#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/render/render_world.h"
#include "host/render/texture_assets.h"
#include "host/scene/scene_loader.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

// A renderer starts out on the material it was given, and the first call of material() swaps in a
// private copy. The test follows that split from both sides: a write to the copy must not reach b,
// and a later write to the shared material must not reach a.
TEST(MaterialCopies, FirstWriteThroughMaterialCopiesOnlyThatRenderer) {
    World world;
    GameObject& a = Primitives::Create(PrimitiveType::Cube);
    GameObject& b = Primitives::Create(PrimitiveType::Cube);
    auto shared = std::make_shared<Material>(MaterialKind::Lit, Color::white());
    a.GetComponent<MeshRenderer>()->setSharedMaterial(shared);
    b.GetComponent<MeshRenderer>()->setSharedMaterial(shared);
    auto own = a.GetComponent<MeshRenderer>()->material();
    own->color = Color::red();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->material(), own) << "the copy is made once";
    EXPECT_EQ(shared->color, Color::white());
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    // Writing through sharedMaterial() makes no copy, so this changes the very object that
    // `shared` points at.
    b.GetComponent<MeshRenderer>()->sharedMaterial()->color = Color::blue();
    EXPECT_EQ(own->color, Color::red()) << "the copy no longer follows the shared one";
}

// The render list holds the enabled renderers in the order they were enabled, through objects
// switched off and on, renderers disabled and objects destroyed, one change or several between
// two reads of it.
TEST(RenderList, KeepsTheOrderOfEnablingThroughEveryChange) {
    World world;
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 6; ++i)
        cubes.push_back(&Primitives::Create(PrimitiveType::Cube));
    std::vector<GameObject*> expected = cubes;
    // Reads the real render list as game objects, in list order, so it can be compared with the
    // model kept in `expected`. Call it only between steps: an extra read inside one would break
    // up the changes that are meant to pile up.
    auto listed = [&] {
        std::vector<GameObject*> out;
        for (Renderer* r : RenderWorld::of(world).renderers())
            out.push_back(&r->gameObject());
        return out;
    };
    enum Op { Off, On, Disable, Enable, DestroyNow };
    struct Step {
        std::vector<std::pair<Op, int>> changes; // applied together before the list is read
    };
    // Order matters, as each step starts from the list the last one left. Starting from 0 1 2 3 4
    // 5, the reads give 0 2 3 4 5, then 0 2 3 4 5 1, then 2 3 4 1 0, then 2 4 1 0 3, then 4 1 0 3,
    // then 1 0 3 2, then 1 0 3 2 5, and the last step leaves that as it is. Cube 4 is destroyed in
    // the sixth step, so no later step may name it.
    const Step steps[] = {
        {{{Off, 1}}},
        {{{On, 1}}},                     // back at the end
        {{{Off, 0}, {Off, 5}, {On, 0}}}, // holes and a return before a read
        {{{Disable, 3}, {Enable, 3}}},
        {{{Disable, 2}}},
        {{{DestroyNow, 4}, {Enable, 2}}},
        {{{Off, 5}, {On, 5}, {Off, 5}, {On, 5}}}, // twice round without a read
        {{{On, 3}}},                              // already listed: no second entry
    };
    EXPECT_EQ(listed(), expected);
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (auto [op, k] : steps[i].changes) {
            GameObject* go = cubes[size_t(k)];
            auto* renderer = go->GetComponent<MeshRenderer>().get();
            // Looked up in the model, not in the render list, so that the list is not read between
            // the changes of one step.
            const bool wasListed = std::find(expected.begin(), expected.end(), go) != expected.end();
            switch (op) {
            case Off:
                go->SetActive(false);
                break;
            case On:
                go->SetActive(true);
                break;
            case Disable:
                renderer->setEnabled(false);
                break;
            case Enable:
                renderer->setEnabled(true);
                break;
            case DestroyNow:
                DestroyImmediate(Ref<GameObject>(go));
                break;
            }
            // The model keeps one flag per cube, not one for the object and one for the renderer.
            // A new step must therefore not enable the renderer of an object that is switched off,
            // or switch on an object whose renderer is disabled: the model would list it at once.
            const bool nowListed = (op == On || op == Enable)                         ? true
                                   : (op == Off || op == Disable || op == DestroyNow) ? false
                                                                                      : wasListed;
            // Erasing keeps the others in order and a return goes to the back; a cube already
            // listed keeps its place.
            if (wasListed && !nowListed) std::erase(expected, go);
            if (!wasListed && nowListed) expected.push_back(go);
        }
        EXPECT_EQ(listed(), expected) << "after step " << i;
    }
}

TEST(Meshes, NormalsFaceOutOfEveryPrimitive) {
    for (auto kind : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                      PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto m = Primitives::mesh(kind);
        ASSERT_FALSE(m->triangles().empty());
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges follows the winding of the triangle, so this checks
            // the order of the indices and not the normals stored in the mesh.
            Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // For the closed shapes the way out is taken as the direction from the origin to the
            // triangle's centre. The flat ones need a fixed direction, since a centre lying in the
            // plane of its own triangle would give a dot product of 0.
            Vector3 outward = kind == PrimitiveType::Plane  ? Vector3::up()
                              : kind == PrimitiveType::Quad ? Vector3::back()
                                                            : centre;
            ASSERT_GT(Vector3::Dot(face, outward), 0) << m->name << " triangle " << i / 3;
        }
    }
}

TEST(Meshes, RecalculateNormalsAndBadTriangles) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m.setTriangles({0, 1, 2, 0, 1, 7});
    EXPECT_EQ(m.triangles().size(), 3u) << "the triangle naming a missing vertex is dropped";
    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so the triangle left
    // over faces up.
    EXPECT_NEAR(m.normals()[0].y, 1, 1e-6f);
    EXPECT_EQ(m.bounds().max(), Vector3(1, 0, 1));
}

TEST(Meshes, TerrainFollowsItsHeights) {
    std::vector<float> h = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    auto m = makeTerrainMesh(h, 3, 3, {10, 4, 10});
    ASSERT_EQ(m->vertexCount(), 9);
    // Vertex 4 is the middle of the 3 x 3 grid: its height 1 is scaled by the size's 4, and the
    // terrain is centred on the origin in x and z.
    EXPECT_EQ(m->vertices()[4], Vector3(0, 4, 0));
    // 2 x 2 cells of two triangles, three indices each, make 24.
    EXPECT_EQ(m->triangles().size(), 24u);
    EXPECT_LT(m->normals()[3].x, 0) << "the slope west of the peak faces west";
    // One sample spans no cell; the result is an empty mesh, not a null pointer.
    EXPECT_EQ(makeTerrainMesh({1}, 1, 1, {1, 1, 1})->vertexCount(), 0);
}

TEST(Textures, RecipePaintsShapesWhereAsked) {
    ContentDiagnostics diag;
    auto t = paintTextureRecipe(nlohmann::json::parse(R"({"width": 32, "height": 16, "layers": [
        {"type": "fill", "color": "#000000"},
        {"type": "circle", "center": [0.25, 0.5], "radius": 0.3, "color": [1, 0, 0, 1]},
        {"type": "gradient", "from": [0, 0, 0, 0], "to": [0, 0, 1, 1], "direction": "horizontal", "blend": "add"}]})"),
                                "textures/test.json", diag);
    ASSERT_TRUE(t);
    EXPECT_TRUE(diag.ok());
    EXPECT_EQ(t->width(), 32);
    // The circle's centre is at 0.25 * 32 = 8 and 0.5 * 16 = 8. The gradient adds only blue, so
    // red still tells the circle from the fill.
    EXPECT_GT(t->GetPixel(8, 8).r, 0.9f);
    EXPECT_LT(t->GetPixel(28, 8).r, 0.1f);
    EXPECT_GT(t->GetPixel(31, 8).b, t->GetPixel(1, 8).b);
}

TEST(Textures, BadRecipeNamesFileAndPath) {
    ContentDiagnostics diag;
    diag.setLogging(false);
    auto t = paintTextureRecipe(
        nlohmann::json::parse(R"({"layers": [{"type": "blob"}, {"type": "circle", "radius": "big"}]})"),
        "textures/bad.json", diag);
    ASSERT_TRUE(t) << "a faulty recipe still gives a picture";
    // Both layers are reported, so the first fault does not end the reading of the recipe.
    ASSERT_EQ(diag.errors().size(), 2u);
    EXPECT_EQ(diag.errors()[0].file, "textures/bad.json");
    EXPECT_EQ(diag.errors()[0].path, "/layers/0/type");
    EXPECT_EQ(diag.errors()[1].path, "/layers/1/radius");
    ContentDiagnostics missing;
    missing.setLogging(false);
    // Unlike a faulty recipe, a name that is not found gives no texture at all.
    EXPECT_FALSE(loadTexture("no-such-texture", missing));
    EXPECT_FALSE(missing.ok());
}

class Particles : public testing::Test {
protected:
    ParticleSystem& make() {
        GameObject& go = GameObject::Create("Fx");
        auto& ps = go.AddComponent<ParticleSystem>();
        // With no start on awake and no steady rate, particles come only from what a test asks
        // for, which lets the counts be exact.
        ps.playOnAwake = false;
        ps.emissionRate = 0;
        ps.startLifetime = 1;
        return ps;
    }
    World world;
};

TEST_F(Particles, BurstsFireOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSystem& ps = make();
    ps.looping = false;
    ps.duration = 2;
    ps.bursts = {{0, 20}, {0.5f, 5}};
    world.frame(1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 0) << "not playing on awake";
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    world.frame(1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 20);
    // 31 frames since Play are about 0.52 s, just past the second burst at 0.5 s.
    world.frames(30, 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 25);
    // At 76 frames, about 1.27 s, the burst from time 0 is over its lifetime of 1 s, while the one
    // from 0.5 s lives until about 1.5 s.
    world.frames(45, 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 5) << "the first burst has lived its second";
    // This runs to about 3.3 s, past both the duration of 2 s and the last particle's end.
    world.frames(120, 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying()) << "a one-shot system ends when its particles are gone";
}

TEST_F(Particles, RateEmitsPerSecondAndStopLetsParticlesLiveOn) {
    ParticleSystem& ps = make();
    ps.emissionRate = 30;
    // Far longer than the 1.5 s simulated here, so no particle dies of age and the count changes
    // only through emission and Clear.
    ps.startLifetime = 10;
    ps.Play();
    world.frames(60, 1.0 / 60);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    int n = ps.particleCount();
    world.frames(30, 1.0 / 60);
    EXPECT_EQ(ps.particleCount(), n);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Emit(7);
    EXPECT_EQ(ps.particleCount(), 7);
}

TEST_F(Particles, GravityAndSpaces) {
    ParticleSystem& ps = make();
    // No speed and no radius: the particle starts at rest at the system's origin, and gravity
    // alone moves it.
    ps.startSpeed = 0;
    ps.shapeRadius = 0;
    ps.gravityModifier = 1;
    ps.simulationSpace = SimulationSpace::World;
    ps.Emit(1);
    double start = world.time().time;
    world.frames(30, 1.0 / 60);
    float t = float(world.time().time - start);
    // Stepping at 1/60 s can differ from the exact fall of about 1.23 m by roughly 0.04 m, which
    // the tolerance allows for.
    EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * 9.81f * t * t, 0.05f) << "after " << t << " s";
    // World space: moving the system leaves its particles behind; local space carries them.
    ParticleSystem& local = make();
    local.startSpeed = 0;
    local.shapeRadius = 0;
    local.Emit(1);
    ps.transform().setPosition({5, 0, 0});
    local.transform().setPosition({5, 0, 0});
    // No frame runs after the move, so worldPosition() has to apply the system's present transform
    // itself.
    EXPECT_LT(ps.worldPosition(ps.particles()[0]).x, 1);
    EXPECT_NEAR(local.worldPosition(local.particles()[0]).x, 5, 1e-4f);
}

TEST_F(Particles, PlayOnAwakeFromContentAndOverLifetimeCurves) {
    registerRenderTypes();
    ContentDiagnostics diag;
    ASSERT_TRUE(loadSceneJson(world, nlohmann::json::parse(R"({"objects": [{"name": "Sparks", "components": [
        {"type": "ParticleSystem", "emissionRate": 0, "bursts": [{"time": 0, "count": 12}], "startLifetime": [1, 1],
         "colorOverLifetime": [[1, 1, 1, 1], [1, 0, 0, 0]], "sizeOverLifetime": [1, 3], "blend": "Additive"}]}]})"),
                              "sparks", diag));
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    auto ps = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    world.frame(1.0 / 60);
    ASSERT_EQ(ps->particleCount(), 12);
    // A copy, so its age can be set without touching the system. At 0.5 of a lifetime of 1 both
    // curves are halfway: green from 1 to 0 gives 0.5, and the size factor from 1 to 3 gives 2.
    Particle p = ps->particles()[0];
    p.age = 0.5f;
    EXPECT_NEAR(ps->colorAt(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->sizeAt(p), p.size * 2, 1e-4f);
}

} // namespace
