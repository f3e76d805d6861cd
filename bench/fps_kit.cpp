// Cost of the first-person kit: one player with its walker, look, sights and a rifle, and 50
// soldiers with attack and character-damage components firing now and then, per headless frame
// (the same scene without the kit's components is the baseline); and one rifle shot against the
// host's raw ray cast along the same line through the same scene.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/npc_attack.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/physics_install.h"
#include "host/render/camera.h"
#include "host/render/render_install.h"

namespace {

using namespace host;

// Builds one scene twice over, with or without the kit's components, and warms it up before a
// benchmark takes it. Two benchmarks step the world frame by frame, while the other two leave it
// standing still and repeat a single ray or a single shot. The reporter stores each result in
// nanoseconds under its function name, and main then subtracts the frame times and divides the
// shot by the ray. The goals are only printed next to the results, so missing one does not fail
// the run.
constexpr int kSoldiers = 50;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kKitGoalMs = 0.05;
constexpr double kShotGoalRatio = 1.2;

// Makes the kit's input a component, so the benchmarks steer the player by writing its fields
// directly, with no device behind it.
class BenchInput : public Behaviour, public FpsInput {};

class BenchPlayer : public Behaviour, public FpsPlayerTarget {
public:
    // Large enough to outlast the shots: floats near 1e9 lie 64 apart, so a hit of less than 32
    // rounds away and leaves hp unchanged.
    float hp = 1e9f;
    void ApplyDamage(float d) override { hp -= d; }
    void HealPlayer(float h) override { hp += h; }
    void UpdateHunger(float) override {}
    void UpdateThirst(float) override {}
    float currentHunger() const override { return 0; }
    float currentThirst() const override { return 0; }
};

// A soldier that sees the player and fires every two seconds, staggered.
class BenchSoldier : public Behaviour, public FpsSoldierTarget {
public:
    float range = 40;
    float next = 0;
    // Borrowed, and must be set before lastVisiblePlayerPosition is called, which dereferences it
    // without a null check.
    Transform* player = nullptr;
    float& sightRange() override { return range; }
    Vector3 lastVisiblePlayerPosition() const override { return player->position() + Vector3(0, 1, 0); }
    float eyeHeight() const override { return 0.4f; }
    void Update() override {
        if (Time::time() < next) return;
        // Counted from the current time and not from the missed due time, so a long frame delays
        // later shots instead of causing a burst.
        next = Time::time() + 2;
        // Sent by name in both scenes, so the broadcast itself is part of the baseline and drops
        // out of the difference.
        gameObject().BroadcastMessage("Fire");
    }
};

struct KitScene {
    explicit KitScene(bool withKit) {
        log::setEcho(false);
        registerPhysicsTypes();
        registerRenderTypes();
        registerFpsTypes();
        world = std::make_unique<World>();
        GameObject& floor = GameObject::Create("Floor");
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0, where the walls stand.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().setSize({400, 1, 400});
        for (int i = 0; i < 40; ++i) { // cover and walls to cast against
            GameObject& wall = GameObject::Create("Wall");
            // Eight columns by five rows: i = 0 lands at x = -35, z = 8 and i = 39 at x = 35, z =
            // 48. The integer division i / 8 picks the row.
            wall.transform().setPosition({float(i % 8) * 10 - 35, 1, float(i / 8) * 10 + 8});
            wall.AddComponent<BoxCollider>().setSize({3, 2, 0.4f});
        }
        world->beginBatch();
        player = &GameObject::Create("Player");
        // BM_RawRaycast masks out this layer with ~(1u << 8), so its ray, which starts at the
        // player's camera, cannot end on the player.
        player->layer = 8;
        player->AddComponent<CharacterController>().setRadius(0.4f);
        input = &player->AddComponent<BenchInput>();
        player->AddComponent<BenchPlayer>();
        if (withKit) {
            player->AddComponent<FPSWalker>();
            player->AddComponent<Ironsights>();
        }
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetParent(&player->transform(), false);
        cam.transform().setLocalPosition({0, 1.68f, 0});
        cam.AddComponent<Camera>();
        if (withKit) {
            cam.AddComponent<SmoothMouseLook>();
            GameObject& holder = GameObject::Create("Weapons");
            holder.transform().SetParent(&cam.transform(), false);
            holder.AddComponent<WeaponEffects>();
            auto& switcher = holder.AddComponent<PlayerWeapons>();
            GameObject& gun = GameObject::Create("Rifle");
            gun.transform().SetParent(&holder.transform(), false);
            rifle = &gun.AddComponent<WeaponBehavior>();
            rifle->haveWeapon = true;
            // 2^30 is about 1.07 billion rounds, so the benchmark does not run the clip dry.
            rifle->bulletsPerClip = rifle->bulletsLeft = 1 << 30;
            rifle->recoilPitch = rifle->recoilYaw = 0;
            rifle->baseSpread = rifle->spreadPerShot = rifle->moveSpread = 0; // the same line as the raw cast
            switcher.weaponOrder.push_back(Ref<GameObject>(&gun));
        }
        for (int i = 0; i < kSoldiers; ++i) {
            GameObject& s = GameObject::Create("Soldier");
            s.layer = 9;
            // Ten columns by five rows, from x = -27, z = 12 to x = 27, z = 48, in among the
            // walls.
            s.transform().setPosition({float(i % 10) * 6 - 27, 0, float(i / 10) * 9 + 12});
            s.AddComponent<CapsuleCollider>().setHeight(1.8f);
            auto& soldier = s.AddComponent<BenchSoldier>();
            soldier.player = &player->transform();
            // Spaces the first shots 2 / 50 = 0.04 s apart: soldier 0 is due at 0 s and soldier 49
            // at 1.96 s. Without this all fifty would fire in the same frame.
            soldier.next = float(i) * 2.0f / kSoldiers;
            if (withKit) {
                s.AddComponent<CharacterDamage>().hitPoints = 1e9f;
                s.AddComponent<NPCAttack>();
            }
        }
        world->endBatch();
        input->moveY = 0.6f;
        input->lookX = 0.2f;
        // Half a second of game time, which keeps start-up work and the earliest shots out of the
        // measured frames.
        world->frames(30, kFrame);
    }
    std::unique_ptr<World> world;
    // These pointers are borrowed from world and are valid only while it lives.
    GameObject* player = nullptr;
    BenchInput* input = nullptr;
    // Stays null when withKit is false, so only a scene built with the kit may fire it.
    WeaponBehavior* rifle = nullptr;
};

void BM_FrameWithKit(benchmark::State& state) {
    KitScene scene(true);
    // Counts frames to switch the sideways input every 120, or two seconds: frames 1 to 119 give
    // -0.5, frames 120 to 239 give 0.5, and so on.
    long i = 0;
    for (auto _ : state) {
        // Walk a circle so the player never leaves the scene.
        scene.input->moveX = (++i / 120) % 2 ? 0.5f : -0.5f;
        scene.world->frame(kFrame);
    }
}
BENCHMARK(BM_FrameWithKit)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutKit(benchmark::State& state) {
    KitScene scene(false);
    for (auto _ : state)
        scene.world->frame(kFrame);
}
BENCHMARK(BM_FrameWithoutKit)->Unit(benchmark::kMicrosecond);

void BM_RawRaycast(benchmark::State& state) {
    KitScene scene(true);
    Ref<Camera> cam = Camera::main();
    // Read once, after the warm-up. The world is not stepped in the loop, so every cast follows
    // the same line.
    Vector3 o = cam->transform().position(), d = cam->transform().forward();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Physics::Raycast(o, d, hit, 250, ~(1u << 8), QueryTriggerInteraction::Ignore));
}
BENCHMARK(BM_RawRaycast)->Unit(benchmark::kNanosecond);

void BM_WeaponShot(benchmark::State& state) {
    // The same warm-up as in BM_RawRaycast leaves the camera in the same pose, which is what makes
    // the two times comparable. Stepping the world here would add frame cost to the shot.
    KitScene scene(true);
    for (auto _ : state)
        scene.rifle->FireOneShot();
}
BENCHMARK(BM_WeaponShot)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration (ns) for the closing summary.
class Collecting : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    // Names whose stored time is already a median, so that a later single run cannot overwrite it.
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; a single run stands for itself.
        for (const auto& r : runs) {
            // The bare function name, without arguments or repetition suffixes, matches the keys
            // that main looks up. Variants of one function with different arguments would share an
            // entry.
            std::string name = r.run_name.function_name;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !medians.count(name))) {
                // The time comes in the benchmark's own unit, so 12.5 from a microsecond benchmark
                // is stored as 12500.
                ns[name] = r.GetAdjustedRealTime() * multiplier(r.time_unit);
                if (median) medians.insert(name);
            }
        }
        // The base class still prints the usual table; without this call only the summary would
        // appear.
        ConsoleReporter::ReportRuns(runs);
    }
    static double multiplier(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ns = reporter.ns;
    // A filter on the command line can leave benchmarks out. Indexing the map would then insert 0
    // and give a meaningless difference or ratio, so both names are checked first.
    if (ns.count("BM_FrameWithKit") && ns.count("BM_FrameWithoutKit")) {
        // Nanoseconds to milliseconds: 90,000 with the kit and 50,000 without give 0.04 ms.
        double kitMs = (ns["BM_FrameWithKit"] - ns["BM_FrameWithoutKit"]) / 1e6;
        std::printf("kit per frame, 1 player + %d soldiers: %.4f ms (goal <= %.2f ms)\n", kSoldiers, kitMs,
                    kKitGoalMs);
    }
    if (ns.count("BM_WeaponShot") && ns.count("BM_RawRaycast"))
        std::printf("one rifle shot / raw ray cast: %.2fx (goal <= %.1fx)\n",
                    ns["BM_WeaponShot"] / ns["BM_RawRaycast"], kShotGoalRatio);
    benchmark::Shutdown();
    return 0;
}
