#pragma once
// A small firing range built in code: a floor, a player on a character controller with a
// scripted input record and a recording player target, a camera at eye height and a weapon
// holder with weapons. Frames are one physics step long.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/render/camera.h"
#include "host/render/render_install.h"

namespace fpstest {

using namespace host;

// The input record a test scripts; press flags last one frame.
class ScriptedInput : public Behaviour, public FpsInput {
public:
    static constexpr const char* typeName = "ScriptedInput";
    void LateUpdate() override {
        reloadPress = fireModePress = jumpPress = holsterPress = dropPress = movePress = false;
        selectNextPress = selectPrevPress = false;
        selectWeap0Press = selectWeap1Press = selectWeap2Press = selectWeap3Press = false;
    }
};

// Records what the kit asks of the player.
class RecordingPlayer : public Behaviour, public FpsPlayerTarget {
public:
    static constexpr const char* typeName = "RecordingPlayer";
    std::vector<float> damage, heals, hungerChanges, thirstChanges;
    float hunger = 0, thirst = 0;
    void ApplyDamage(float d) override { damage.push_back(d); }
    void HealPlayer(float h) override { heals.push_back(h); }
    void UpdateHunger(float h) override { hungerChanges.push_back(h), hunger += h; }
    void UpdateThirst(float t) override { thirstChanges.push_back(t), thirst += t; }
    float currentHunger() const override { return hunger; }
    float currentThirst() const override { return thirst; }
    float totalDamage() const {
        float s = 0;
        for (float d : damage)
            s += d;
        return s;
    }
};

constexpr double kStep = 1.0 / 50.0;

class FpsFixture : public ::testing::Test {
protected:
    FpsFixture() {
        registerPhysicsTypes();
        registerRenderTypes();
        registerFpsTypes();
        freshWorld();
    }

    // A new, empty World with only the floor (each case of a table starts from one).
    void freshWorld() {
        world_.reset();
        world_ = std::make_unique<World>();
        floor = &box("Floor", {0, -0.5f, 0}, {200, 1, 200});
    }
    World& world() { return *world_; }
    void step() { world_->frame(kStep); }

    GameObject& box(const std::string& name, Vector3 center, Vector3 size,
                    const std::string& tag = "Untagged") {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        go.transform().setPosition(center);
        go.AddComponent<BoxCollider>().setSize(size);
        return go;
    }

    // The player standing at `feet`, facing +z.
    void makePlayer(Vector3 feet = {0, 0, 0}) {
        world().beginBatch();
        player = &GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 8;
        player->transform().setPosition(feet);
        auto& cc = player->AddComponent<CharacterController>();
        cc.setRadius(0.4f);
        input = &player->AddComponent<ScriptedInput>();
        target = &player->AddComponent<RecordingPlayer>();
        walker = &player->AddComponent<FPSWalker>();
        sights = &player->AddComponent<Ironsights>();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetParent(&player->transform(), false);
        cam.transform().setLocalPosition({0, 1.68f, 0});
        cam.AddComponent<Camera>();
        look = &cam.AddComponent<SmoothMouseLook>();
        look->smoothing = 0;
        holder = &GameObject::Create("Weapons");
        holder->transform().SetParent(&cam.transform(), false);
        effects = &holder->AddComponent<WeaponEffects>();
        weapons = &holder->AddComponent<PlayerWeapons>();
        weapons->switchTime = 0.2f;
        sights->gunObj = Ref<GameObject>(holder);
        world().endBatch();
    }

    // A carried weapon in the next slot of the switcher; call before the first frame.
    WeaponBehavior& addWeapon(const std::string& name, int clip, int spare, FireMode mode, float fireRate) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(&holder->transform(), false);
        auto& w = go.AddComponent<WeaponBehavior>();
        w.weaponName = name;
        w.haveWeapon = true;
        w.bulletsPerClip = w.bulletsToReload = clip;
        w.bulletsLeft = clip;
        w.ammo = spare;
        w.fireMode = mode;
        w.fireRate = fireRate;
        w.baseSpread = w.spreadPerShot = w.moveSpread = 0;
        w.recoilPitch = w.recoilYaw = 0;
        w.reloadTime = 1.0f;
        weapons->weaponOrder.push_back(Ref<GameObject>(&go));
        return w;
    }

    // The unarmed slot: melee, no rounds, never counted against maxWeapons.
    WeaponBehavior& addFists() {
        WeaponBehavior& fists = addWeapon("fists", 0, 0, FireMode::Single, 0.4f);
        fists.unarmed = true;
        fists.addsToTotalWeaps = false;
        return fists;
    }

    void run(float seconds) { world_->frames(int(seconds / kStep + 0.5), kStep); }

    std::unique_ptr<World> world_;
    GameObject* floor = nullptr;
    GameObject* player = nullptr;
    GameObject* holder = nullptr;
    ScriptedInput* input = nullptr;
    RecordingPlayer* target = nullptr;
    FPSWalker* walker = nullptr;
    Ironsights* sights = nullptr;
    SmoothMouseLook* look = nullptr;
    WeaponEffects* effects = nullptr;
    PlayerWeapons* weapons = nullptr;
};

} // namespace fpstest
