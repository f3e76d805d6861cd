// Rays per second through the host's queries, side by side with Bullet's own rayTest on the
// same world: an 8,192-triangle terrain with 1,000 boxes, spheres and capsules on it. Both sides
// cast the same segment: the host's query first cuts the ray where it leaves the bounds of the
// world, so Bullet is handed that same cut segment (a longer one costs it more and would make the
// comparison flatter the host).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/physics_install.h"
#include "host/physics/physics_world.h"
#include "host/physics/terrain_collider.h"

namespace {

using namespace host;

constexpr float kRayLength = 1000;

struct RayScene {
    RayScene() {
        log::setEcho(false);
        registerPhysicsTypes();
        world = std::make_unique<World>();
        GameObject& ground = GameObject::Create("terrain");
        ground.transform().setPosition({-250, 0, -250});
        auto& terrain = ground.AddComponent<TerrainCollider>();
        terrain.width = 500;
        terrain.length = 500;
        terrain.resolution = 65; // 64 × 64 cells, 8,192 triangles
        terrain.noise.amplitude = 30;
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> across(-240, 240), size(0.5f, 4), turn(0, 360);
        for (int i = 0; i < 1000; ++i) {
            GameObject& go = GameObject::Create("prop");
            go.layer = i % 4 == 0 ? 9 : 0;
            go.transform().setPosition({across(rng), 15 + size(rng) * 5, across(rng)});
            go.transform().setRotation(Quaternion::Euler(0, turn(rng), 0));
            if (i % 3 == 0)
                go.AddComponent<BoxCollider>().setSize({size(rng), size(rng), size(rng)});
            else if (i % 3 == 1)
                go.AddComponent<SphereCollider>().setRadius(size(rng) * 0.5f);
            else
                go.AddComponent<CapsuleCollider>().setHeight(size(rng) * 2);
        }
        world->frame(0.02);
        std::uniform_real_distribution<float> tilt(-0.6f, 0.6f);
        for (int i = 0; i < 4096; ++i)
            rays.emplace_back(Vector3(across(rng), 120, across(rng)), Vector3(tilt(rng), -1, tilt(rng)));
    }
    std::unique_ptr<World> world;
    std::vector<Ray> rays;
};

RayScene& scene() {
    static RayScene s;
    s.world->makeCurrent();
    return s;
}

void BM_HostRaycast(benchmark::State& state) {
    RayScene& s = scene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        const Ray& ray = s.rays[i++ & 4095];
        hits += Physics::Raycast(ray, hit, kRayLength);
        benchmark::DoNotOptimize(hit.distance);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_HostRaycast);

void BM_RawBulletRayTest(benchmark::State& state) {
    RayScene& s = scene();
    btDiscreteDynamicsWorld& bt = PhysicsWorld::of(*s.world).bullet();
    std::vector<float> reach;
    for (const Ray& ray : s.rays)
        reach.push_back(PhysicsWorld::of(*s.world).queryReach(ray, kRayLength));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const size_t k = i++ & 4095;
        const Ray& ray = s.rays[k];
        if (reach[k] < 0) continue; // outside the world's bounds: the host casts nothing either
        btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        Vector3 end = ray.GetPoint(reach[k]);
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bt.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_RawBulletRayTest);

// The host query with a layer mask and one collider moved between rays (a behaviour's move
// that the query must see).
void BM_HostRaycastAfterAMove(benchmark::State& state) {
    RayScene& s = scene();
    GameObject* mover = GameObject::Find("prop").get();
    size_t i = 0;
    for (auto _ : state) {
        mover->transform().setPosition({float(i & 63), 20, 0});
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(s.rays[i++ & 4095], hit, kRayLength, ~(1u << 9)));
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_HostRaycastAfterAMove);

} // namespace

BENCHMARK_MAIN();
