// One physics step of a scene with 200 dynamic bodies and a walking character controller.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/physics/rigidbody.h"
#include "host/physics/terrain_collider.h"

namespace {

using namespace host;

class Walker : public Behaviour {
public:
    float t = 0;
    void FixedUpdate() override {
        t += 0.02f;
        gameObject().GetComponent<CharacterController>()->SimpleMove({std::sin(t) * 4, 0, std::cos(t) * 4});
    }
};

struct StepScene {
    explicit StepScene() {
        log::setEcho(false);
        registerPhysicsTypes();
        world = std::make_unique<World>();
        GameObject& ground = GameObject::Create("terrain");
        ground.transform().setPosition({-50, -2, -50});
        auto& terrain = ground.AddComponent<TerrainCollider>();
        terrain.width = 100;
        terrain.length = 100;
        terrain.resolution = 33;
        terrain.noise.amplitude = 2;
        for (int i = 0; i < 200; ++i) {
            GameObject& go = GameObject::Create("body");
            if (i % 2)
                go.AddComponent<BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
            else
                go.AddComponent<SphereCollider>().setRadius(0.4f);
            bodies.push_back(&go.AddComponent<Rigidbody>());
        }
        GameObject& player = GameObject::Create("player");
        player.transform().setPosition({0, 3, -25}); // walking a circle beside the bodies
        player.AddComponent<CharacterController>().setCenter({0, 1, 0});
        player.AddComponent<Walker>();
        drop();
    }
    // Bodies scattered over the ground in pairs (one on top of another), all moving.
    void drop() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        for (size_t i = 0; i < bodies.size(); ++i) {
            Transform& t = bodies[i]->transform();
            size_t spot = i / 2;
            t.setPosition({float(spot % 10) * 3 - 15 + jitter(rng), 3 + float(i % 2) * 1.2f,
                           float(spot / 10) * 3 - 15});
            bodies[i]->setVelocity({jitter(rng), 0, jitter(rng)});
            bodies[i]->setAngularVelocity({0, 0, 0});
        }
    }
    std::unique_ptr<World> world;
    std::vector<Rigidbody*> bodies;
};

// A frame of 0.02 s runs exactly one physics step (FixedUpdate, simulation, contacts).
void BM_PhysicsStep200Bodies(benchmark::State& state) {
    StepScene s;
    const int restEvery = int(state.range(0));
    int n = 0;
    for (auto _ : state) {
        if (++n % restEvery == 0) {
            state.PauseTiming();
            s.drop();
            state.ResumeTiming();
        }
        s.world->frame(0.02);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
// Re-dropped every 50 steps (a tumbling heap) and every 1,000 (mostly settled).
BENCHMARK(BM_PhysicsStep200Bodies)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
