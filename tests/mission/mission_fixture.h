/*
 * Builds a small world for each test, drives it by hand and reads back what happened. The
 * constructor registers the component types, opens the settings store and turns on capture. A test
 * may then store mission keys and set shared state, calls buildMission, and steps frames, the
 * first of which starts the GameManager. Time moves on only through frame and runFor, or helpers
 * such as tap that call them. Results are read from object names, captured sound events, the GUI's
 * labels and textures, and the draw list.
 */
#pragma once
// A sniper mission in miniature: a main camera carrying the GameManager, its gun with a "Fire"
// clip, the two gun models, muzzle flashes, the "Player" rig, the enemy fire sound object,
// targets with hit volumes and clip players placed on the line of fire, effect templates, and a
// settings store in a temporary directory. Scene loads are recorded instead of performed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "controls/controls_types.h"
#include "controls/mouse_lock.h"
#include "enemies/air/heli_wing.h"
#include "enemies/air/helidestoryscript.h"
#include "enemies/ground/launcher_enemy.h"
#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/gui/gui_skin.h"
#include "host/gui/screen_elements.h"
#include "host/input/input_install.h"
#include "host/input/scripted_input.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/render/camera.h"
#include "host/render/mesh_renderer.h"
#include "host/render/render_install.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"

namespace missiontest {

using namespace host;
using game::GameManager;

// A fixed step makes delays repeatable: runFor rounds to whole frames, so 0.45 s is 27 frames.
// Tests check a little before and a little after a delay, never on the exact frame.
constexpr double dt = 1.0 / 60;
// Kept as floats so that tests can form the same screen fractions as the code they check, such as
// 0.85f * SW.
constexpr float SW = 1280, SH = 720;

// A constant signal whose sample count fits the 8000 passed as the rate: the default half second
// gives 4000 samples.
inline std::shared_ptr<AudioClip> sound(const std::string& name, float seconds = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(size_t(seconds * 8000), 0.1f), 1, 8000);
}

inline std::shared_ptr<AnimationClip> clip(const std::string& name, float length) {
    auto c = std::make_shared<AnimationClip>(name);
    c->length = length;
    c->wrapMode = WrapMode::Once;
    return c;
}

// The name is what counts here: textureShown finds a drawn texture by it.
inline std::shared_ptr<Texture> texture(const std::string& name, int w = 64, int h = 64) {
    return std::make_shared<Texture>(w, h, name);
}

class MissionFixture : public ::testing::Test {
protected:
    MissionFixture() {
        // GoogleTest makes a new fixture for each test, so these registrations run again for every
        // test in the process. They come before any component is added.
        registerPhysicsTypes();
        registerAnimTypes();
        registerAudioTypes();
        registerInputTypes();
        registerRenderTypes();
        registerGuiTypes();
        game::registerMissionTypes(TypeRegistry::instance());
        game::registerControlsTypes(TypeRegistry::instance());
        Screen::setSize(int(SW), int(SH));
        std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(testName.begin(), testName.end(), '/', '_'); // parameterised names hold a '/'
        // The process id keeps test programs running side by side out of each other's settings;
        // the test name separates the tests within one process.
        dataDir = std::filesystem::temp_directory_path() /
                  ("mission_test_" + std::to_string(::getpid()) + "_" + testName);
        std::filesystem::create_directories(dataDir);
        store = std::make_unique<SettingsStore>(dataDir / "settings.json");
        // PlayerPrefs gets a bare pointer while the fixture keeps ownership, so the store has to
        // be detached before it is freed.
        PlayerPrefs::use(store.get());
        trace::setCapture(true);
        // Drops events left by an earlier test in the same process, which soundsOf would otherwise
        // add to its count.
        trace::clearCaptured();
        log::setCapture(true);
        GuiModule::of(world);
        world.sceneIndex = 2;
        world.setSceneLoader([this](World&, const SceneRequest& r) {
            loads.push_back(r.index);
            return false;
        });
    }
    ~MissionFixture() override {
        trace::setCapture(false);
        log::setCapture(false);
        // This body runs before the members are destroyed, so PlayerPrefs has let go of the store
        // before the store is freed and before the world is torn down.
        PlayerPrefs::use(nullptr);
        store.reset();
        std::error_code ec;
        // The error_code form reports a failure instead of throwing; an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(dataDir, ec);
    }

    // Mission 1 to 4 as the campaign menu stores it before loading the scene.
    void selectMission(int mission) {
        // Valid for missions 1 to 4, since mission - 1 is the index. Mission 3 stores levelno 2,
        // levelno_4 5, levelno_2 2 and levelno_3 3.
        static constexpr int levelno[] = {1, 2, 2, 2};
        static constexpr int kind[] = {4, 4, 5, 6};
        PlayerPrefs::SetInt("levelno", levelno[mission - 1]);
        PlayerPrefs::SetInt("levelno_4", kind[mission - 1]);
        // The unlock keys build up from mission to mission and are not removed by a later call
        // with a lower number.
        if (mission >= 2) PlayerPrefs::SetInt("levelno_2", 2);
        if (mission >= 3) PlayerPrefs::SetInt("levelno_3", 3);
        if (mission >= 4) PlayerPrefs::SetInt("levelno_5", 5);
    }

    // Copies are counted by the template's name plus "(Clone)", so renaming "Spark" here would
    // make every count of "Spark(Clone)" come out as 0.
    GameObject& makeTemplate(const std::string& name) {
        GameObject& go = GameObject::Create(name);
        world.makeTemplate(go);
        return go;
    }

    // Builds the mission's camera rig; the GameManager starts on the next frame.
    GameManager& buildMission() {
        GameObject& player = GameObject::Create("Player");
        // The height starts at 0, so the first frame's change to the pinned height can be seen.
        player.transform().setLocalPosition({3, 0, 4});
        GameObject& enemyFire = GameObject::Create("Enemybulletsound");
        enemyFireSource = &enemyFire.AddComponent<AudioSource>();

        GameObject& gun = GameObject::Create("GunMachine");
        gunAnimation = &gun.AddComponent<Animation>();
        // Keeps the "Fire" clip still until something asks for it.
        gunAnimation->playAutomatically = false;
        gunAnimation->AddClip(clip("Fire", 0.25f), "Fire");
        // Each model gets a child, so tests can check that showing the gun also shows the objects
        // below it.
        for (GameObject** model : {&gunModel1, &gunModel2}) {
            *model = &GameObject::Create("GunModel");
            GameObject::Create("Barrel").transform().SetParent(&(*model)->transform());
        }
        flash1 = &GameObject::Create("Flash1").AddComponent<MeshRenderer>();
        flash2 = &GameObject::Create("Flash2").AddComponent<MeshRenderer>();

        GameObject& camera = GameObject::Create("Main Camera");
        camera.tag = "MainCamera";
        cameraComponent = &camera.AddComponent<Camera>();
        camera.AddComponent<AudioSource>();
        // The fields are filled after the component is added. That works because its start waits
        // for the next frame, so no frame may run between here and the return.
        GameManager& gm = camera.AddComponent<GameManager>();
        gm.GunMachine = &gun;
        gm.gun1 = gunModel1;
        gm.gun2 = gunModel2;
        gm.muzzleFlash_1 = flash1;
        gm.muzzleFlash_2 = flash2;
        // Pairs a pointer to a GameManager field with a template name; the loop body makes the
        // template and stores it through gm.*field. A new effect needs one more row.
        for (auto [field, name] :
             std::initializer_list<std::pair<Ref<GameObject> GameManager::*, const char*>>{
                 {&GameManager::prefebFireEffect, "Spark"},
                 {&GameManager::bloodSplash, "Blood"},
                 {&GameManager::Regdoll, "Ragdoll"},
                 {&GameManager::LauncherRegdoll, "LauncherRagdoll"},
                 {&GameManager::metal, "Metal"},
                 {&GameManager::smokeEffectpartical, "HeliSmoke"},
                 {&GameManager::smallexplosion, "SmallExplosion"},
                 {&GameManager::dieEffect, "HeliFall"},
                 {&GameManager::dust, "Dust"},
                 {&GameManager::prefebTerrain, "TerrainHit"},
                 {&GameManager::heliEffectss, "HeliEffects"},
                 {&GameManager::wood, "Splinters"},
                 {&GameManager::heiSmokeEffect, "HeliHitSmoke"}})
            gm.*field = &makeTemplate(name);
        GameObject& smoke = GameObject::Create("SmokeColumn");
        // Starts hidden, like the rocket explosion below, so a test can tell that the mission
        // switched it on.
        smoke.SetActive(false);
        gm.smokeEffect = &smoke;
        gm.armyjeep = &GameObject::Create("ArmyJeep");
        gm.truck = &GameObject::Create("Truck");
        GameObject& explosion = GameObject::Create("RocketExplosion");
        explosion.SetActive(false);
        gm.explosion = &explosion;
        gm.texting = &GameObject::Create("Message").AddComponent<GUIText>();
        // Must not be empty, or the test that the line is cleared after 3.5 s would pass without
        // any clearing.
        gm.texting->text = "Clear the area";

        // These names are the keys for soundsOf; "heli" and "heli crash" stay distinct because it
        // compares whole names.
        gm.HeliSound = sound("heli");
        gm.FireSound = sound("fire");
        gm.metalSound = sound("metal");
        gm.woodSound = sound("wood");
        gm.explosionSound = sound("explosion");
        gm.helidestroySound = sound("heli crash");
        gm.buttonclick = sound("click");

        gm.guiSkin = std::make_shared<GUISkin>();
        gm.guiSkin->name = "mission skin";
        // The styles have to exist before the first frame, which already sets font sizes on
        // entries 0 to 2.
        gm.guiSkin->customStyles.resize(14);
        gm.texFire = texture("fire button");
        gm.texSnipper = texture("scope button");
        gm.texsnipperPointer = texture("scope overlay");
        gm.targetPointer = texture("crosshair", 128, 128);
        gm.clockBG = texture("health frame");
        gm.clockFG = texture("health fill");
        gm.coin = texture("score plate");
        gm.coin1 = texture("counter plate");
        gm.texBG = texture("backdrop");
        gm.pauseTex = texture("paused");
        gm.missionFailed = texture("mission failed");
        gm.levelCompleted = texture("mission complete");
        manager = &gm;
        return gm;
    }

    // A target standing on the line of fire: a hit volume with a clip player.
    GameObject& target(const std::string& tag, float distance = 50, const std::string& name = "") {
        // Without a name the object takes its tag as name. Tests step a frame between placing a
        // target and shooting at it.
        GameObject& go = GameObject::Create(name.empty() ? tag : name);
        go.tag = tag;
        go.transform().setPosition({0, 0, distance});
        // Only one unit deep, so targets at 30 and 60 stay well apart on the same line.
        go.AddComponent<BoxCollider>().setSize({4, 4, 1});
        auto& anim = go.AddComponent<Animation>();
        anim.playAutomatically = false;
        // Every target gets all three clips whatever its tag. At 2 s they outlast the removal
        // delays in the tests, so a clip does not run out before its body goes.
        anim.AddClip(clip("Daying_on_back", 2), "Daying_on_back");
        anim.AddClip(clip("MRG_Fire_squat", 2), "MRG_Fire_squat");
        anim.AddClip(clip("Daying_squat", 2), "Daying_squat");
        return go;
    }

    // Scene loads asked for so far (a request takes effect at the start of the next frame).
    std::vector<int> scenesLoaded() {
        world.applyPendingScene();
        return loads;
    }

    void frame(int n = 1) { world.frames(n, dt); }
    // Runs frames until `seconds` of game time have passed (at the running time scale).
    void runFor(double seconds) { frame(int(seconds / dt + 0.5)); }

    int countNamed(const std::string& name) const {
        int n = 0;
        // Objects already marked for destruction are left out, so a count drops as soon as the
        // removal is asked for.
        world.forEachObject([&](GameObject& go) { n += go.name == name && !go.isBeingDestroyed(); });
        return n;
    }
    // An empty Ref counts as gone, and so does an object that is marked for destruction but still
    // reachable.
    bool alive(const Ref<GameObject>& object) const { return object && !object->isBeingDestroyed(); }

    // Counts play events since the constructor cleared the capture, not sounds still running. One
    // cue played on two sources gives 2.
    int soundsOf(const std::string& clipName) const {
        int n = 0;
        for (const auto& e : trace::capturedOf("sound"))
            n += e.value("clip", "") == clipName;
        return n;
    }

    const GuiShown& shown() { return GuiModule::of(world).shown(); }
    // Needs the full text, trailing blanks included, as in "20 Enemies are left ".
    bool labelShown(const std::string& text) {
        const auto& labels = shown().labels;
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
    bool textureShown(const std::string& name) {
        const auto& textures = shown().textures;
        return std::find(textures.begin(), textures.end(), name) != textures.end();
    }
    // The rectangle of the first quad drawn with a texture in the last frame (width 0: none).
    Rect drawnRect(const std::shared_ptr<Texture>& tex) {
        const GuiDrawList& list = world.service<GuiDrawList>();
        for (const GuiBatch& b : list.batches)
            if (b.texture == tex) {
                // The first and third index of a quad are taken as opposite corners, and their
                // difference gives width and height. A change in the order in which quads are
                // indexed would break this.
                const Vector2 a = list.vertices[list.indices[b.firstIndex]].position;
                const Vector2 c = list.vertices[list.indices[b.firstIndex + 2]].position;
                return Rect(a.x, a.y, c.x - a.x, c.y - a.y);
            }
        return {};
    }

    // A tap of a GUI button: finger down and up at the centre of a GUI rectangle (top-left origin).
    void tap(const Rect& guiRect, int finger = 5) {
        // GUI rectangles measure y from the top, touches from the bottom. A rectangle at y 100
        // with height 40 has its centre at 120, which becomes touch y 600.
        const Vector2 p{guiRect.x + guiRect.width / 2, SH - (guiRect.y + guiRect.height / 2)};
        input.touchBegin(finger, p);
        // Down and up need a frame each to be seen as separate steps, so a tap moves game time on
        // by two frames.
        frame();
        input.touchEnd(finger, p);
        frame();
    }

    // Declared before input, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    World world;
    ScriptedInput input{world};
    std::filesystem::path dataDir;
    std::unique_ptr<SettingsStore> store;
    std::vector<int> loads; // scene indices asked for
    // This and the pointers below are null until buildMission runs. They do not own what they
    // point to.
    GameManager* manager = nullptr;
    Camera* cameraComponent = nullptr;
    Animation* gunAnimation = nullptr;
    GameObject* gunModel1 = nullptr;
    GameObject* gunModel2 = nullptr;
    MeshRenderer* flash1 = nullptr;
    MeshRenderer* flash2 = nullptr;
    AudioSource* enemyFireSource = nullptr;
};

} // namespace missiontest
