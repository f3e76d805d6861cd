#pragma once
// A headless World for the NPC tests: the host's, the first-person kit's and the NPC types
// registered, a memory settings store with the trace captured, and builders for waypoints, walls,
// soldiers and a player for them to find.
#include <gtest/gtest.h>

#include <string>

#include "host/math/quaternion.h"

#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/npc_attack.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "npc/ai.h"
#include "npc/auto_way_point.h"
#include "npc/npc_types.h"
#include "tests/support/behaviour_fixture.h"

namespace npctest {

constexpr double frame60 = 1.0 / 60.0;

// Registered before the World is made, so that making it resets every class-wide static.
struct RegisteredTypes {
    RegisteredTypes() {
        host::registerAnimTypes();
        host::registerAudioTypes();
        host::registerPhysicsTypes();
        host::registerFpsTypes();
        game::registerNpcTypes(host::TypeRegistry::instance());
    }
};

// The player as the soldiers' rifles see it: it adds up the damage they do.
class WoundedPlayer : public host::Behaviour, public host::FpsPlayerTarget {
public:
    static constexpr const char* typeName = "WoundedPlayer";
    float damage = 0;
    int hits = 0;
    void ApplyDamage(float d) override { damage += d, ++hits; }
    void HealPlayer(float) override {}
    void UpdateHunger(float) override {}
    void UpdateThirst(float) override {}
    float currentHunger() const override { return 0; }
    float currentThirst() const override { return 0; }
};

// How a soldier is made: a capsule on a character controller with the four clips and a rifle.
struct SoldierSetup {
    host::Vector3 at{0, 0, 0};
    float heading = 0; // degrees about the vertical, 0 faces +z
    bool doPatrol = false;
    float shootClipSeconds = 1;
    bool rifle = true; // the kit's NPC attack on a child, which "Fire" reaches
};

class NpcTest : public ::testing::Test {
protected:
    host::GameObject& makeAt(const std::string& name, host::Vector3 at) {
        host::GameObject& go = host::GameObject::Create(name);
        go.transform().setPosition(at);
        return go;
    }
    // A solid box on `layer`.
    host::GameObject& wall(host::Vector3 at, host::Vector3 size, int layer) {
        host::GameObject& go = makeAt("Wall", at);
        go.layer = layer;
        go.AddComponent<host::BoxCollider>().setSize(size);
        return go;
    }

    host::GameObject& ground() {
        host::GameObject& g = wall({0, -0.5f, 0}, {400, 1, 400}, 0);
        g.name = "Ground";
        return g;
    }

    // The player standing at `feet`, with a capsule whose middle is 0.9 above them, a walker whose
    // stance and lean the tests set (it does not run), and a weapon switcher holding one weapon.
    host::GameObject& player(host::Vector3 feet) {
        current().beginBatch();
        host::GameObject& p = makeAt("Player", feet);
        p.tag = "Player";
        p.layer = 8;
        auto& cc = p.AddComponent<host::CharacterController>();
        cc.setRadius(0.4f);
        cc.setHeight(1.8f);
        cc.setCenter({0, 0.9f, 0});
        wounds = &p.AddComponent<WoundedPlayer>();
        walker = &p.AddComponent<host::FPSWalker>();
        walker->setEnabled(false);
        host::GameObject& head = makeAt("Head", feet + host::Vector3(0, 1.68f, 0));
        head.transform().SetParent(&p.transform());
        walker->leanObj = &head;
        host::GameObject& holder = makeAt("Weapons", feet + host::Vector3(0, 1.5f, 0));
        holder.transform().SetParent(&p.transform());
        weapons = &holder.AddComponent<host::PlayerWeapons>();
        weapons->setEnabled(false);
        host::GameObject& gun = makeAt("Rifle", holder.transform().position());
        gun.transform().SetParent(&holder.transform());
        gun.SetActive(false);
        weapon = &gun.AddComponent<host::WeaponBehavior>();
        weapon->setEnabled(false);
        weapons->CurrentWeaponBehaviorComponent = weapon;
        current().endBatch();
        return p;
    }

    // A soldier, enabled once `configure` has set its fields.
    template <class F>
    game::AI& soldier(const SoldierSetup& setup, F configure) {
        current().beginBatch();
        host::GameObject& s = makeAt("Soldier", setup.at);
        s.tag = "Flesh";
        s.transform().setRotation(host::Quaternion::Euler(0, setup.heading, 0));
        auto& cc = s.AddComponent<host::CharacterController>();
        cc.setRadius(0.4f);
        cc.setHeight(1.8f);
        cc.setCenter({0, 0.9f, 0});
        auto& anim = s.AddComponent<host::Animation>();
        anim.playAutomatically = false;
        for (const char* n : {"idle", "walk", "run"})
            anim.AddClip(testsupport::clip(n, 1), n);
        anim.AddClip(testsupport::clip("shoot", setup.shootClipSeconds), "shoot");
        if (setup.rifle) {
            host::GameObject& rifle = makeAt("Rifle", setup.at + host::Vector3(0, 1.4f, 0));
            rifle.transform().SetParent(&s.transform());
            rifle.AddComponent<host::NPCAttack>().damageSpread = 0;
        }
        auto& ai = s.AddComponent<game::AI>();
        ai.doPatrol = setup.doPatrol;
        configure(ai);
        current().endBatch();
        return ai;
    }
    game::AI& soldier(const SoldierSetup& setup) {
        return soldier(setup, [](game::AI&) {});
    }
    static host::NPCAttack* rifleOf(game::AI& ai) {
        return ai.gameObject().GetComponentInChildren<host::NPCAttack>().get();
    }

    game::AutoWayPoint& waypoint(host::Vector3 at, int group, int number) {
        auto& w = makeAt("Waypoint " + std::to_string(number), at).AddComponent<game::AutoWayPoint>();
        w.waypointGroup = group;
        w.waypointNumber = number;
        return w;
    }

    WoundedPlayer* wounds = nullptr;
    host::FPSWalker* walker = nullptr;
    host::PlayerWeapons* weapons = nullptr;
    host::WeaponBehavior* weapon = nullptr;

    // The current World: the fixture's, or a table case's own while it lives.
    static host::World& current() { return host::World::require(); }
    void frame(double step = frame60) { current().frame(step); }
    void run(double seconds, double step = frame60) { current().frames(int(seconds / step + 0.5), step); }
    double now() const { return current().time().time; }

    RegisteredTypes types_;
    testsupport::CapturedRun captured_;
    host::World world;
};

} // namespace npctest
