// Fifty enemy soldiers in a walled yard, headless: forty walk five waypoint routes and ten stand
// watch, each on its character controller with its clips, looking for the player every 0.75 s.
// "Patrolling": the player stands in the yard within everyone's sight range but behind cover, so
// every look casts its line. "Fighting": the player stands in the open where about half of them see
// them, chase, turn and fire at them while the rest keep walking. Median frame in milliseconds
// after two seconds of settling, over ten seconds of game time, by the wall clock and by the
// thread's CPU time (steadier on a shared machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/anim/animation_clip.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/fps/npc_attack.h"
#include "host/math/quaternion.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "npc/ai.h"
#include "npc/auto_way_point.h"
#include "npc/npc_types.h"

namespace {

using namespace host;
using game::AI;
using game::AutoWayPoint;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRoutes = 5, kPerRoute = 8, kWatching = 10;

// The player as the rifles see it; damage is taken and forgotten so the fight goes on.
class StandInPlayer : public Behaviour, public FpsPlayerTarget {
public:
    static constexpr const char* typeName = "StandInPlayer";
    float taken = 0;
    void ApplyDamage(float d) override { taken += d; }
    void HealPlayer(float) override {}
    void UpdateHunger(float) override {}
    void UpdateThirst(float) override {}
    float currentHunger() const override { return 0; }
    float currentThirst() const override { return 0; }
};

// Milliseconds of CPU this thread has used: unlike the wall clock, it leaves out the time the
// thread waited for a core on a busy machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

GameObject& box(Vector3 at, Vector3 size, int layer, float heading = 0) {
    GameObject& go = GameObject::Create("Wall");
    go.layer = layer;
    go.transform().setPosition(at);
    go.transform().setRotation(Quaternion::Euler(0, heading, 0));
    go.AddComponent<BoxCollider>().setSize(size);
    return go;
}

std::shared_ptr<AnimationClip> emptyClip(const char* name, float length) {
    auto c = std::make_shared<AnimationClip>(name);
    c->length = length;
    return c;
}

AI& soldier(Vector3 at, bool patrol, AutoWayPoint* first) {
    GameObject& s = GameObject::Create("Soldier");
    s.tag = "Flesh";
    s.layer = 9;
    s.transform().setPosition(at);
    auto& cc = s.AddComponent<CharacterController>();
    cc.setRadius(0.4f);
    cc.setHeight(1.8f);
    cc.setCenter({0, 0.9f, 0});
    auto& anim = s.AddComponent<Animation>();
    anim.playAutomatically = false;
    for (const char* n : {"idle", "walk", "run"})
        anim.AddClip(emptyClip(n, 1), n);
    anim.AddClip(emptyClip("shoot", 0.8f), "shoot");
    GameObject& rifle = GameObject::Create("Rifle");
    rifle.transform().SetParent(&s.transform(), false);
    rifle.transform().setLocalPosition({0.2f, 1.4f, 0.5f});
    rifle.AddComponent<NPCAttack>();
    auto& ai = s.AddComponent<AI>();
    ai.doPatrol = patrol;
    ai.firstWayPoint = first;
    ai.walkSpeed = 1.4f;
    return ai;
}

// The yard: 120 m square, a ring of cover walls on the sight-blocking layer around the middle,
// compound walls on the waypoint-blocking layer, five routes of eight waypoints and the soldiers.
std::unique_ptr<World> yard(bool playerInTheOpen) {
    auto world = std::make_unique<World>();
    world->beginBatch();
    box({0, -0.5f, 0}, {160, 1, 160}, 0);
    // Cover around the player's spot in the middle (layer 19 blocks sight).
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45;
        const Vector3 at = Quaternion::Euler(0, a, 0) * Vector3(0, 1.5f, 4);
        box(at, {3.4f, 3, 0.4f}, 19, a);
    }
    for (int i = 0; i < 12; ++i) // compound walls (layer 1 blocks waypoint links)
        box({-50.0f + float(i % 4) * 33, 1, -40.0f + float(i / 4) * 40}, {10, 2, 0.3f}, 1, float(i * 30));
    GameObject& player = GameObject::Create("Player");
    player.tag = "Player";
    player.layer = 8;
    player.transform().setPosition(playerInTheOpen ? Vector3(0, 0, 22) : Vector3(0, 0, 0));
    auto& pc = player.AddComponent<CharacterController>();
    pc.setRadius(0.4f);
    pc.setCenter({0, 0.9f, 0});
    player.AddComponent<StandInPlayer>();
    int made = 0;
    for (int r = 0; r < kRoutes; ++r) {
        // A route of eight waypoints on a circle 12 m across, set around the middle.
        const Vector3 centre = Quaternion::Euler(0, float(r) * 72, 0) * Vector3(0, 0, 20);
        std::vector<AutoWayPoint*> points;
        for (int k = 0; k < kPerRoute; ++k) {
            GameObject& go = GameObject::Create("Waypoint");
            go.transform().setPosition(centre + Quaternion::Euler(0, float(k) * 45, 0) * Vector3(0, 0, 6));
            auto& w = go.AddComponent<AutoWayPoint>();
            w.waypointGroup = r + 1;
            w.waypointNumber = k + 1;
            points.push_back(&w);
        }
        for (int k = 0; k < kPerRoute; ++k, ++made)
            soldier(points[size_t(k)]->transform().position() + Vector3(0.5f, 0, 0), true, points[0]);
    }
    for (int i = 0; i < kWatching; ++i, ++made) // posts on a ring 26 m out
        soldier(Quaternion::Euler(0, float(i) * 36 + 18, 0) * Vector3(0, 0, 26), false, nullptr);
    world->endBatch();
    return world;
}

struct Setup {
    Setup() {
        log::setEcho(false);
        registerAnimTypes();
        registerPhysicsTypes();
        registerFpsTypes();
        game::registerNpcTypes(TypeRegistry::instance());
    }
};

void run(benchmark::State& state, bool playerInTheOpen) {
    static Setup setup;
    std::vector<double> times, cpu;
    int attacking = 0, shots = 0;
    for (auto _ : state) {
        auto world = yard(playerInTheOpen);
        world->frames(120, kFrame);
        times.clear();
        cpu.clear();
        attacking = 0;
        for (int f = 0; f < 600; ++f) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            world->frame(kFrame);
            cpu.push_back(threadCpuMs() - cpuStart);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (f % 60 == 0)
                for (auto& ai : world->findObjectsOfType<AI>())
                    attacking += ai->mode() == AI::Mode::Attacking;
        }
        shots = 0;
        for (auto& rifle : world->findObjectsOfType<NPCAttack>())
            shots += rifle->shots;
    }
    state.counters["median_ms"] = median(times);
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["attacking"] = double(attacking) / 10; // soldiers attacking, on average
    state.counters["shots"] = double(shots);
}

void BM_FiftySoldiersPatrolling(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_FiftySoldiersPatrolling)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FiftySoldiersFighting(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_FiftySoldiersFighting)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
