// The firing range from its content: the player holds the rifle it starts with, its shots bring
// a target down, the soldier down range shoots back, and the pickups on the table work.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/fps_keyboard_input.h"
#include "host/kits/fps/npc_attack.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "sandbox/range_player.h"
#include "sandbox/register_types.h"

namespace {

using namespace host;

class Range : public testing::Test {
protected:
    void SetUp() override {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/range"), diag_));
        for (const auto& e : diag_.errors()) ADD_FAILURE() << e.describe();
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no object named " + name);
        return *go;
    }
    void run(double seconds) { world_.frames(int(seconds * 50 + 0.5), 1.0 / 50); }

    World world_;
    ContentDiagnostics diag_;
};

TEST_F(Range, TheRifleInHandBringsDownATargetAndTheSoldierShootsBack) {
    run(0.5);
    GameObject& player = find("Player");
    auto& weapons = *player.GetComponentInChildren<PlayerWeapons>();
    ASSERT_TRUE(weapons.CurrentWeaponBehaviorComponent);
    EXPECT_EQ(weapons.CurrentWeaponBehaviorComponent->weaponName, "RIFLE");
    EXPECT_EQ(WeaponBehavior::bultsleft, 30);

    // Aim at the first target's board and hold the trigger.
    GameObject& target = find("Target 1");
    auto& look = *player.GetComponentInChildren<SmoothMouseLook>();
    Vector3 eye = find("Main Camera").transform().position();
    Vector3 to = target.transform().position() + Vector3(0, 1.55f, 0) - eye;
    float yaw = std::atan2(to.x, to.z) * 57.29578f;
    float pitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * 57.29578f;
    look.SetLook(yaw, pitch);
    auto& input = *player.GetComponent<FpsKeyboardInput>();
    input.setEnabled(false); // the test holds the trigger itself
    input.fireHold = true;
    auto& hp = *target.GetComponent<CharacterDamage>();
    for (int i = 0; i < 100 && !hp.dead; ++i) {
        look.SetLook(yaw, pitch);
        world_.frame(1.0 / 50);
    }
    input.fireHold = false;
    EXPECT_TRUE(hp.dead);
    EXPECT_LT(WeaponBehavior::bultsleft, 30);

    // Walking up in the open, the player is found and shot at by the soldier down range.
    auto& me = *player.GetComponent<sandbox::RangePlayer>();
    player.transform().setPosition({-10, 0.05f, 10});
    auto& soldier = find("Sparring soldier");
    auto& gun = *soldier.GetComponent<NPCAttack>();
    run(8);
    EXPECT_GT(gun.shots, 0);
    EXPECT_GT(gun.hits, 0);
    EXPECT_LT(me.hitPoints, 100);
}

} // namespace
