// The shipped missions loaded from their real content and run headless in coarse frames: every
// enemy kind fights the player on its own, rockets fly and burst, the enemy helicopter falls and
// leaves its wreck, the troop helicopter's riders stay on the ground it leaves, and no clip
// event goes without a receiver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/air/heli_soldier_ai.h"
#include "enemies/air/helidestoryscript.h"
#include "enemies/ground/launcher_enemy.h"
#include "enemies/ground/rifle_ground_enemy.h"
#include "enemies/ground/tower_enemy.h"
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/render/mesh_renderer.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "mission/game_manager.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using game::GameManager;
using host::GameObject;
using host::Vector3;

// Coarse frames keep a minute of mission cheap; the physics still steps every 0.02 s.
constexpr double frameTime = 1.0 / 30;

// Which of the mission's enemies stay on the field.
enum Kind : unsigned {
    Rifles = 1,
    Launchers = 2,
    Towers = 4,
    EnemyHeli = 8, // and its paratroopers
    TroopHeli = 16,
    Everyone = 31,
};

class MissionRun : public ::testing::Test {
protected:
    MissionRun() {
        host::registerHostTypes();
        game::registerTypes(host::TypeRegistry::instance());
        host::log::setEcho(false);
        host::log::setCapture(true);
        host::log::clearCaptured();
    }
    ~MissionRun() override {
        host::log::setCapture(false);
        host::log::clearCaptured();
        host::log::setEcho(true);
    }

    // Loads mission n as the campaign menu leaves it and keeps only the enemies of `kinds`.
    void load(int mission, unsigned kinds = Everyone) {
        static constexpr int levelno[] = {1, 2, 2, 2}, kind[] = {4, 4, 5, 6};
        host::PlayerPrefs::SetInt("levelno", levelno[mission - 1]);
        host::PlayerPrefs::SetInt("levelno_4", kind[mission - 1]);
        host::PlayerPrefs::SetString("SoundOn", "True");
        host::ContentDiagnostics diag;
        ASSERT_TRUE(host::Project::load(diag));
        host::AppOptions options;
        options.headless = true;
        host::installHostModules(world, options);
        ASSERT_TRUE(host::loadSceneFile(
            world, host::sceneFilePath("campaign/mission" + std::to_string(mission)), diag));
        ASSERT_TRUE(diag.ok());
        auto drop = [](auto found) {
            for (auto& c : found)
                c->gameObject().SetActive(false);
        };
        if (!(kinds & Rifles)) drop(host::FindObjectsOfType<game::Rifle_GroundEnemy>());
        if (!(kinds & Launchers)) drop(host::FindObjectsOfType<game::LauncherEnemy>());
        if (!(kinds & Towers)) drop(host::FindObjectsOfType<game::TowerEnemy>());
        if (!(kinds & EnemyHeli))
            if (auto heli = GameObject::Find("Enemy helicopter flight")) heli->SetActive(false);
        if (!(kinds & TroopHeli))
            if (auto heli = GameObject::Find("Troop helicopter")) heli->SetActive(false);
    }

    void run(double seconds) { world.frames(int(seconds / frameTime + 0.5), frameTime); }
    // Runs until `done` holds or `seconds` have passed; the game time it took, or -1.
    double runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds / frameTime); ++i) {
            world.frame(frameTime);
            if (done()) return double(i + 1) * frameTime;
        }
        return -1;
    }

    testsupport::CapturedRun captured;
    host::World world;
};

struct FightCase {
    const char* name;
    int mission;
    unsigned kinds;
    double seconds; // from the mission's start: the kind's arrival plus 30 s in view
};
void PrintTo(const FightCase& c, std::ostream* os) { *os << c.name; }

class EveryEnemyKindFights : public MissionRun, public ::testing::WithParamInterface<FightCase> {};

TEST_P(EveryEnemyKindFights, AloneOnTheFieldItLowersThePlayersHealth) {
    const FightCase& c = GetParam();
    load(c.mission, c.kinds);
    run(c.seconds);
    EXPECT_LT(GameManager::MAX_HEALTH, 1000) << c.name << " never hurt the player";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryEnemyKindFights,
                         ::testing::Values(FightCase{"rifle", 1, Rifles, 30},
                                           FightCase{"rocket", 1, Launchers, 30},
                                           FightCase{"tower", 1, Towers, 30},
                                           FightCase{"paratrooper", 4, EnemyHeli, 40},
                                           // the riders jump out at about 56 s
                                           FightCase{"heli_borne", 3, TroopHeli, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionRun, ARocketIsLaunchedFliesAndBursts) {
    load(1, Launchers);
    host::Ref<GameObject> explosion = GameObject::Find("Rocket explosion");
    EXPECT_FALSE(explosion) << "the blast waits hidden";
    host::Ref<GameObject> rocket;
    ASSERT_GT(runUntil(
                  [&] {
                      rocket = GameObject::Find("Rocket(Clone)");
                      return bool(rocket);
                  },
                  30),
              0)
        << "no rocket was launched";
    ASSERT_TRUE(rocket->GetComponent<host::Rigidbody>());
    const Vector3 from = rocket->transform().position();
    run(0.2);
    ASSERT_TRUE(rocket);
    EXPECT_GT(Vector3::Distance(rocket->transform().position(), from), 10.0f) << "the rocket does not fly";
    EXPECT_TRUE(GameObject::Find("Rocket explosion")) << "the launch shows no blast";
    run(3.5);
    EXPECT_FALSE(rocket) << "the rocket is never removed";
}

TEST_F(MissionRun, TheShotDownHelicopterFallsCrashesLeavesAWreckAndIsRemoved) {
    load(3, EnemyHeli);
    run(2);
    host::Ref<GameObject> heli = GameObject::Find("Enemy helicopter");
    ASSERT_TRUE(heli);
    const float flying = heli->transform().position().y;
    GameManager::enemyHelifire_2 = true; // the player's hits have brought it down
    run(1);
    ASSERT_TRUE(heli);
    EXPECT_LT(heli->transform().position().y, flying - 5) << "it does not sink";
    float lowest = heli->transform().position().y;
    host::Ref<GameObject> wreck;
    const double crashed = runUntil(
        [&] {
            if (heli) lowest = std::min(lowest, heli->transform().position().y);
            wreck = GameObject::Find("Helicopter wreck(Clone)");
            return bool(wreck);
        },
        20);
    ASSERT_GT(crashed, 0) << "no wreck; the lowest height reached was " << lowest;
    EXPECT_LE(lowest, -85.80334f + 0.5f);
    run(0.5);
    EXPECT_FALSE(heli) << "the helicopter is not removed";
    EXPECT_FALSE(GameObject::Find("Enemy helicopter flight"));
    EXPECT_TRUE(wreck);
    // Nothing goes on spawning trail copies once it is gone.
    const int burning = int(host::FindObjectsOfType<host::Transform>().size());
    run(4);
    EXPECT_LE(int(host::FindObjectsOfType<host::Transform>().size()), burning);
}

TEST_F(MissionRun, RidersJumpDownRunToTheirGoalsAndTheHelicopterLeavesWithoutThem) {
    load(3, TroopHeli);
    std::vector<host::Ref<GameObject>> riders;
    for (int i = 1; i <= 4; ++i) {
        host::Ref<GameObject> rider = GameObject::Find("Rider " + std::to_string(i));
        ASSERT_TRUE(rider) << i;
        riders.push_back(rider);
    }
    run(85); // the helicopter climbs away at about 75 s
    host::Ref<GameObject> heli = GameObject::Find("Troop helicopter");
    ASSERT_TRUE(heli);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("rider " + std::to_string(i + 1));
        ASSERT_TRUE(riders[size_t(i)]);
        const host::Transform& rider = riders[size_t(i)]->transform();
        EXPECT_EQ(rider.parent(), nullptr);
        host::Ref<GameObject> goal = GameObject::Find("Goal " + std::to_string(i + 1));
        ASSERT_TRUE(goal);
        EXPECT_LT(Vector3::Distance(rider.position(), goal->transform().position()), 1.7f);
        EXPECT_GT(Vector3::Distance(rider.position(), heli->transform().position()), 30.0f);
        auto ai = riders[size_t(i)]->GetComponent<game::HeliSoldierAI>();
        ASSERT_TRUE(ai);
        EXPECT_FALSE(ai->jump) << "never settled at its goal";
    }
}

TEST_F(MissionRun, ReinforcementsFromInsFindThePlayersAimPointAndHarmHim) {
    load(3, TroopHeli);
    for (int i = 1; i <= 4; ++i) // the riders stay out of it: only the reinforcements fight
        if (auto rider = GameObject::Find("Rider " + std::to_string(i))) rider->SetActive(false);
    host::Ref<GameObject> reinforcement;
    ASSERT_GT(runUntil(
                  [&] {
                      reinforcement = GameObject::Find("Heli squad(Clone)");
                      return bool(reinforcement);
                  },
                  80),
              0)
        << "no reinforcement arrived at \"ins\"";
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000) << "something other than the reinforcements hurt the player";
    run(0.5);
    auto soldiers = host::FindObjectsOfType<game::HeliSoldierAI>();
    ASSERT_FALSE(soldiers.empty());
    for (const auto& soldier : soldiers) {
        ASSERT_TRUE(soldier->checkHitByEnemy) << soldier->name() << " has no aim point";
        EXPECT_EQ(soldier->checkHitByEnemy->name(), "Aim");
    }
    run(25);
    EXPECT_LT(GameManager::MAX_HEALTH, 1000) << "the reinforcements never hurt the player";
}

class EveryMissionRun : public MissionRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMissionRun, WithEveryEnemyOnTheFieldNoClipEventGoesWithoutAReceiver) {
    load(GetParam());
    run(GetParam() == 3 ? 80 : 40); // mission 3: until its troop helicopter has set down its riders
    for (const auto& l : host::log::captured())
        if (l.text.find("has no receiver") != std::string::npos) ADD_FAILURE() << l.text;
}

// The roads are laid onto the ground when a mission starts; no vertex may be lifted onto
// something above the ground (a grey spike rising out of the valley).
TEST_P(EveryMissionRun, TheRoadsLieOnTheGround) {
    load(GetParam());
    run(0.5);
    for (const char* name : {"Valley road", "Cross road"}) {
        SCOPED_TRACE(name);
        host::Ref<GameObject> road = GameObject::Find(name);
        ASSERT_TRUE(road);
        auto filter = road->GetComponent<host::MeshFilter>();
        ASSERT_TRUE(filter && filter->sharedMesh());
        int checked = 0;
        for (const Vector3& local : filter->sharedMesh()->vertices()) {
            const Vector3 v = road->transform().TransformPoint(local);
            float ground = -1e9f;
            for (const auto& hit : host::Physics::RaycastAll(v + Vector3(0, 500, 0), Vector3::down()))
                if (hit.collider && hit.collider->transform().root().gameObject().name == "Terrain")
                    ground = std::max(ground, hit.point.y);
            if (ground < -1e8f) continue; // beyond the terrain's edge
            ++checked;
            EXPECT_LT(v.y - ground, 1.0f)
                << "a road vertex at " << v.x << ", " << v.z << " stands above the ground";
        }
        EXPECT_GT(checked, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, EveryMissionRun, ::testing::Values(1, 2, 3, 4));

} // namespace
