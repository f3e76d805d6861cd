// Frame cost of the renderer: 500 lit objects, 2,000 particles and 40 GUI quads at 1280 x 720,
// drawn by OpenGL on whatever driver the machine has (a software one on build machines), and
// the same scene headless (null renderer: particle simulation and bookkeeping only).
#include <benchmark/benchmark.h>

#include <time.h>

#include <epoxy/gl.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/camera.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/primitives.h"
#include "host/render/render_install.h"
#include "host/render/render_scale.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"
#include "host/scene/assets.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace {

using namespace host;

// Builds the scene both benchmarks measure and runs it for 150 frames, so the timed loops start
// from a filled world. The callers construct the World first, since GameObject::Create and
// Primitives::Create are not passed it.
void buildScene(World& world) {
    registerRenderTypes();
    Screen::setSize(1280, 720);
    ContentDiagnostics diag;
    auto& assets = world.service<AssetRegistry>();
    auto crate = assets.get<Material>("crate", diag);
    auto grass = assets.get<Material>("grass", diag);
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().setPosition({0, 12, -40});
    camGo.transform().LookAt(Vector3{0, 0, 10});
    camGo.AddComponent<Camera>().farClipPlane = 500;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setEulerAngles({50, 60, 0});
    sun.AddComponent<Light>();
    auto& rs = GameObject::Create("Settings").AddComponent<RenderSettings>();
    rs.fog = true;
    GameObject& ground = Primitives::Create(PrimitiveType::Plane);
    ground.transform().setLocalScale({40, 1, 40});
    ground.GetComponent<MeshRenderer>()->setSharedMaterial(grass);
    const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                   PrimitiveType::Capsule};
    // The objects stand in 25 columns and 20 rows, 2 units apart. For i = 499 the column is 24 and
    // the row 19, giving x = 24 and z = 28; i = 0 gives x = -24 and z = -10.
    for (int i = 0; i < 500; ++i) {
        GameObject& go = Primitives::Create(kinds[i % 4]);
        go.transform().setPosition({float(i % 25) * 2.0f - 24, 0.5f, float(i / 25) * 2.0f - 10});
        auto r = go.GetComponent<MeshRenderer>();
        // As the shapes repeat every four, even i are cubes and cylinders with the crate material,
        // while odd i are spheres and capsules with a hue of their own, from 0.002 up to 0.998.
        if (i % 2 == 0)
            r->setSharedMaterial(crate);
        else
            r->material()->color = Color::HSVToRGB(float(i) / 500.0f, 0.5f, 0.8f);
    }
    // Each emitter would hold 260 x 2 = 520 particles, so the cap of 500 decides and the four
    // together reach 2,000. Emitters 1 and 3 blend additively, 0 and 2 by alpha.
    for (int i = 0; i < 4; ++i) {
        GameObject& fx = GameObject::Create("Smoke");
        fx.transform().setPosition({float(i) * 10 - 15, 1, 5});
        fx.transform().setEulerAngles({-90, 0, 0});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.emissionRate = 260;
        ps.startLifetime = 2;
        ps.maxParticles = 500;
        ps.startSpeed = {1, 3};
        ps.startSize = {0.3f, 0.8f};
        ps.startColor = Color(1, 0.6f, 0.3f, 0.5f);
        ps.blend = i % 2 ? ParticleBlend::Additive : ParticleBlend::Alpha;
    }
    auto& gui = world.service<GuiDrawList>();
    for (int i = 0; i < 40; ++i)
        gui.addQuad(Rect(float(i % 10) * 120 + 20, float(i / 10) * 60 + 20, 100, 40), Rect(0, 0, 1, 1),
                    Color(0.1f, 0.1f, 0.1f, 0.6f), nullptr);
    // 150 frames of 1/60 s make 2.5 s, longer than the 2 s a particle lives.
    world.frames(150, 1.0 / 60); // particles reach their steady count
}

// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

int particleCount(World& world) {
    int n = 0;
    for (ParticleSystem* p : RenderWorld::of(world).particleSystems())
        n += p->particleCount();
    return n;
}

// The argument is the render scale in percent ("options.renderScale"): 100 draws every pixel.
void BM_FrameOpenGl(benchmark::State& state) {
    // Log output would otherwise add to the frame times.
    log::setEcho(false);
    std::string why;
    // Without a context the run must end before the timing loop; SkipWithError records the reason
    // in the results.
    if (!OffscreenGl::ensure(&why)) {
        state.SkipWithError(("no OpenGL context: " + why).c_str());
        return;
    }
    SettingsStore store;
    PlayerPrefs::use(&store);
    PlayerPrefs::SetFloat(kRenderScaleKey, float(state.range(0)) / 100.0f);
    // Locals are destroyed in reverse order: first the world, then this guard, which detaches
    // PlayerPrefs, and the store last. Declared above the store, the guard would leave PlayerPrefs
    // pointing at a destroyed object.
    struct Release {
        ~Release() { PlayerPrefs::use(nullptr); }
    } release;
    World world;
    // Set before buildScene, so that its warm-up frames already go through OpenGL and first-use
    // work stays out of the timing.
    RenderWorld::of(world).setRenderer(makeGlRenderer());
    buildScene(world);
    // The driver draws on threads of its own: their CPU time is counted beside the wall time.
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        world.frame(1.0 / 60);
        glFinish(); // the driver's work belongs to the frame
    }
    // The start was read after buildScene, so only the loop's CPU time is divided by its frames.
    // With several threads busy the result can exceed the wall time.
    state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpuStart) / double(state.iterations());
    state.counters["particles"] = particleCount(world);
    state.counters["objects"] = double(RenderWorld::of(world).renderers().size());
    state.SetLabel("goal <= 8 ms");
}
// Each Arg becomes state.range(0) in a separate benchmark. Only the aggregates of the five
// repetitions are reported, the median among them.
BENCHMARK(BM_FrameOpenGl)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Same scene and step, but no setRenderer call, so the world keeps the renderer it starts with and
// needs no OpenGL context.
void BM_FrameHeadless(benchmark::State& state) {
    log::setEcho(false);
    World world;
    buildScene(world);
    for (auto _ : state)
        world.frame(1.0 / 60);
    state.counters["particles"] = particleCount(world);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
