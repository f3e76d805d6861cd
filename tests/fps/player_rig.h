/*
 * Builds a complete level for each test and hands the test plain pointers into it. build() drops
 * the old world, makes a new one, has makeLevel() create and connect the objects, runs the
 * caller's setup and then a first frame. The pointers belong to the current world and are replaced
 * at the next build(), so a test must not keep copies of them across it. Tests write flags on
 * input, advance with step() or run(), and read the outcome from the objects or from loads.
 */
#pragma once
// A first-person level built in code around FPSPlayer: a floor, the player on a character
// controller with a scripted input record, the walker and iron sights, a camera at eye height
// with the mouse look, a weapon holder with one rifle, one soldier counted for the level, the
// four dialogs, a crosshair and level-fade template, and a scene loader that records requests.
// Each case of a table builds its own level with build(); frames are one physics step long.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/render/camera.h"
#include "host/render/texture.h"
#include "tests/support/behaviour_fixture.h"

namespace playerrig {

using namespace host;

constexpr double kStep = 1.0 / 50;

// The input record a test scripts; press flags last one frame.
class RigInput : public Behaviour, public FpsInput {
public:
    static constexpr const char* typeName = "RigInput";
    // Clearing late leaves a flag visible to every Update of the frame it was set for. Only these
    // two are cleared; any other flag keeps its value until the test changes it.
    void LateUpdate() override { bulletTimePress = pausePress = false; }
};

// Counts the use ray's messages on an item.
class UseCounter : public Behaviour {
public:
    static constexpr const char* typeName = "UseCounter";
    // Registers both methods under their names, so a message sent by name can reach them.
    static void Reflect(TypeBuilder<UseCounter>& t) {
        t.method("PickUpItem", &UseCounter::PickUpItem);
        t.method("ActivateObject", &UseCounter::ActivateObject);
    }
    int pickUps = 0, activations = 0;
    void PickUpItem() { ++pickUps; }
    void ActivateObject() { ++activations; }
};

inline std::shared_ptr<Texture> texture(const std::string& name) {
    auto t = std::make_shared<Texture>(4, 4);
    t->name = name;
    return t;
}

class PlayerRig : public ::testing::Test {
protected:
    // Even a test that builds its own level first gets this default one, at scene index 1.
    PlayerRig() { build(); }

    // A fresh level at the given place in the scene list; `setUp` runs before the first frame.
    template <class F>
    void build(int sceneIndex, F&& setUp) {
        // Reset first, so the old world is gone before the new one is constructed; assigning
        // directly would have both alive for a moment.
        world_.reset();
        world_ = std::make_unique<World>();
        world_->sceneIndex = sceneIndex;
        loads.clear();
        // The loader only notes the requested index and reports success. No scene is replaced, so
        // the level stays usable after a load request.
        world_->setSceneLoader([this](World&, const SceneRequest& r) {
            loads.push_back(r.index);
            return true;
        });
        makeLevel();
        // Runs after makeLevel(), so the setup can use every pointer, and before the first frame,
        // so its changes are in place when the level starts running.
        setUp();
        world_->frame(kStep);
    }
    void build(int sceneIndex = 1) {
        build(sceneIndex, [] {});
    }

    void makeLevel() {
        // The batch stays open until all references are set: the player's behaviour is added
        // early, but its weapon, dialogs and templates are assigned only at the end.
        world().beginBatch();
        GameObject& floor = GameObject::Create("Floor");
        // Puts the top of the 1-high box at y = 0, the height the player starts from.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().setSize({60, 1, 60});

        soldier = &GameObject::Create("Soldier");
        soldier->tag = "Flesh";
        soldier->transform().setPosition({0, 0, 30});

        player = &GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->AddComponent<CharacterController>().setRadius(0.4f);
        input = &player->AddComponent<RigInput>();
        source = &player->AddComponent<AudioSource>();
        fps = &player->AddComponent<game::FPSPlayer>();
        walker = &player->AddComponent<FPSWalker>();
        sights = &player->AddComponent<Ironsights>();

        GameObject& head = GameObject::Create("Head");
        head.transform().SetParent(&player->transform(), false);
        // The eye height. item() places its boxes at the same 1.68, so a change here has to be
        // made there too.
        head.transform().setLocalPosition({0, 1.68f, 0});
        camera = &GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetParent(&head.transform(), false);
        camera->AddComponent<Camera>();
        look = &head.AddComponent<SmoothMouseLook>();
        look->smoothing = 0;
        look->lockPointer = false;

        holder = &GameObject::Create("Weapons");
        holder->transform().SetParent(&camera->transform(), false);
        weapons = &holder->AddComponent<PlayerWeapons>();
        weapons->playerObj = Ref<GameObject>(player);
        GameObject& gun = GameObject::Create("Rifle");
        gun.transform().SetParent(&holder->transform(), false);
        rifle = &gun.AddComponent<WeaponBehavior>();
        rifle->haveWeapon = true;
        // All three counts are 30, so the rifle starts with a full magazine and 90 spare rounds.
        rifle->bulletsPerClip = rifle->bulletsToReload = rifle->bulletsLeft = 30;
        rifle->ammo = 90;
        weapons->weaponOrder = {Ref<GameObject>(&gun)};
        weapons->firstWeapon = 0;
        sights->gunObj = Ref<GameObject>(holder);

        pauseDialog = &dialog("Pause dialog", false);
        // The controls dialog is the only one that starts out shown.
        controls = &dialog("Controls", true);
        gameOverDialog = &dialog("Game over dialog", false);
        completeDialog = &dialog("Level complete dialog", false);
        zoomSlider = &dialog("Zoom slider", false);

        GameObject& cross = GameObject::Create("Crosshair");
        cross.AddComponent<GUITexture>();
        world().makeTemplate(cross);
        GameObject& fade = GameObject::Create("Level fade");
        fade.AddComponent<LevelLoadFade>();
        world().makeTemplate(fade);

        fps->weaponObj = Ref<GameObject>(holder);
        fps->WeaponBehaviorComponent = Ref<WeaponBehavior>(rifle);
        fps->pauseDailog = Ref<GameObject>(pauseDialog);
        fps->controlDailog = Ref<GameObject>(controls);
        fps->gameOverDialog = Ref<GameObject>(gameOverDialog);
        fps->levelCompleteDialog = Ref<GameObject>(completeDialog);
        fps->zoomSlider = Ref<GameObject>(zoomSlider);
        fps->CrosshairGuiObj = Ref<GameObject>(&cross);
        fps->levelLoadFadeObj = Ref<GameObject>(&fade);
        fps->aimingReticle = aiming;
        fps->pickupReticle = pickup;
        // All layers except 8 and 2. The player is on layer 8, so a ray from its own eyes cannot
        // stop at its own body.
        fps->rayMask = LayerMask(~(1u << 8) & ~(1u << 2));
        world().endBatch();
    }

    GameObject& dialog(const std::string& name, bool shown) {
        GameObject& d = GameObject::Create(name);
        d.SetActive(shown);
        return d;
    }

    // A usable item straight ahead of the eyes, `distance` metres away.
    UseCounter& item(float distance, const std::string& tag = "Usable") {
        GameObject& go = GameObject::Create("Item");
        go.tag = tag;
        // Straight ahead only while the player stands at the origin and has not turned. The box is
        // 0.4 deep, so its near face is 0.2 closer: item(2) is met at 1.8.
        go.transform().setPosition({0, 1.68f, distance});
        go.AddComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        return go.AddComponent<UseCounter>();
    }

    World& world() { return *world_; }
    void step() { world_->frame(kStep); }
    // Adding 0.5 before the cut to int picks the nearest frame count, as a quotient just below a
    // whole number would lose a frame: 0.3 s gives 15 frames.
    void run(double seconds) { world_->frames(int(seconds / kStep + 0.5), kStep); }

    // Looks at the player's instance, not at the template made in makeLevel(), so the player must
    // have set CrosshairGuiObjInstance first.
    Ref<GUITexture> crosshair() const { return fps->CrosshairGuiObjInstance->GetComponent<GUITexture>(); }

    // Declared before world_, so it is built earlier and destroyed later, and covers the world's
    // whole life including its teardown.
    testsupport::CapturedRun captured;
    std::unique_ptr<World> world_;
    std::vector<int> loads;
    std::shared_ptr<Texture> aiming = texture("aiming"), pickup = texture("pickup");
    // Non-owning pointers from here down; they are null only until the constructor's build() has
    // run makeLevel().
    GameObject* soldier = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* holder = nullptr;
    GameObject *pauseDialog = nullptr, *controls = nullptr, *gameOverDialog = nullptr,
               *completeDialog = nullptr, *zoomSlider = nullptr;
    RigInput* input = nullptr;
    AudioSource* source = nullptr;
    game::FPSPlayer* fps = nullptr;
    FPSWalker* walker = nullptr;
    Ironsights* sights = nullptr;
    SmoothMouseLook* look = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehavior* rifle = nullptr;
};

} // namespace playerrig
