// Frame cost of a sniper mission's controller: the GameManager with its HUD drawn by the GUI
// module (Layout and Repaint passes), a finger resting on the fire button, and a row of
// soldiers on the line of fire that the shots kill.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "controls/controls_types.h"
#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_install.h"
#include "host/input/scripted_input.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/render/camera.h"
#include "host/render/render_install.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"

namespace {

using namespace host;

// Sets up a mission scene with in-memory settings, a camera that carries the GameManager, and a
// touch that is never lifted, then times whole world frames. The clips made here have a name and a
// length but no curves, so they supply timing without real motion. When no soldier is left the
// loop stops the clock, builds a new row and carries on, so building soldiers is not measured but
// the tag lookup in each iteration is.
std::shared_ptr<AnimationClip> clip(const char* name, float length) {
    auto c = std::make_shared<AnimationClip>(name);
    c->length = length;
    c->wrapMode = WrapMode::Once;
    return c;
}

void BM_MissionFrame(benchmark::State& state) {
    registerPhysicsTypes();
    registerAnimTypes();
    registerAudioTypes();
    registerInputTypes();
    registerRenderTypes();
    registerGuiTypes();
    game::registerMissionTypes(TypeRegistry::instance());
    game::registerControlsTypes(TypeRegistry::instance());
    log::setEcho(false);
    SettingsStore store;
    // Points the global preferences at a local store, which has to outlive their use. The level
    // number is written before the GameManager is added, so it is there from its first callback.
    PlayerPrefs::use(&store);
    PlayerPrefs::SetInt("levelno", 1);
    World world;
    Screen::setSize(1280, 720);
    GuiModule::of(world);
    GameObject::Create("Player");
    GameObject::Create("Enemybulletsound").AddComponent<AudioSource>();
    GameObject& gun = GameObject::Create("Gun");
    auto& gunAnim = gun.AddComponent<Animation>();
    gunAnim.playAutomatically = false;
    gunAnim.AddClip(clip("Fire", 0.1f), "Fire");
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.AddComponent<AudioSource>();
    auto& gm = cam.AddComponent<game::GameManager>();
    gm.GunMachine = &gun;
    gm.texFire = std::make_shared<Texture>(64, 64, "fire");
    gm.clockFG = std::make_shared<Texture>(64, 64, "fill");
    gm.targetPointer = std::make_shared<Texture>(64, 64, "cross");
    ScriptedInput input(world);
    // Pixel (1152, 72). The touch begins once, before the loop, and has no matching end, so it is
    // held through all the frames.
    input.touchBegin(0, {0.9f * 1280, 0.1f * 720});
    int row = 0;
    for (auto _ : state) {
        // Also true on the first iteration, which is how the first row gets made.
        if (world.findWithTag("Enemy3") == nullptr) {
            state.PauseTiming();
            for (int i = 0; i < 30; ++i) {
                GameObject& s = GameObject::Create("Soldier");
                s.tag = "Enemy3";
                // Soldiers stand 3 apart in depth, from z = 20 to z = 107. Odd rows are moved back
                // by 1, so successive rows do not stand in exactly the same places.
                s.transform().setPosition({0, 0, 20.0f + 3.0f * float(i) + float(row % 2)});
                s.AddComponent<BoxCollider>().setSize({2, 2, 1});
                auto& a = s.AddComponent<Animation>();
                a.playAutomatically = false;
                a.AddClip(clip("Daying_on_back", 0.5f), "Daying_on_back");
            }
            ++row;
            state.ResumeTiming();
        }
        world.frame(1.0 / 60);
        // The counter is static and outlives the loop's frames. The remainder holds it between 0
        // and 18: 18 stays 18, while 19 wraps to 0.
        game::GameManager::enemycounter %= 19; // keep the mission running
    }
    // kAvgIterations divides the total by the iterations, so 50 shots in 1000 frames show as 0.05.
    // A value of 0 would mean that the held touch fired nothing.
    state.counters["shots"] = benchmark::Counter(double(gm.playerGunBurst), benchmark::Counter::kAvgIterations);
    // Detaches the preferences before store is destroyed at the end of the function, which would
    // otherwise leave them with a dangling pointer.
    PlayerPrefs::use(nullptr);
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
