// The sniper bot in a small mission built in code: a camera rig with the mission controller and
// the touch-drag look, soldiers spread around the view at several ranges, and the player's
// helicopter with its end point. The bot gets only device input and what the screen shows.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bots/sniper_bot.h"
#include "controls/mouse_lock.h"
#include "host/input/input_module.h"
#include "host/physics/collider.h"
#include "tests/mission/mission_fixture.h"

namespace {

using namespace missiontest;

class MiniMission : public MissionFixture {
protected:
    void build(int soldiers, float farthest = 120) {
        selectMission(1);
        GameManager& gm = buildMission();
        gm.gameObject().transform().setPosition({0, 8, 0});
        gm.gameObject().AddComponent<game::MouseLock>();
        heli = &GameObject::Create("heliplayerobj");
        endpoint = &GameObject::Create("endpointobj");
        endpoint->transform().setPosition({0, 0, 2000});
        gm.heliplayerobj = &heli->transform();
        gm.endpointobj = &endpoint->transform();
        // Soldiers in a fan of ±60° at ranges up to `farthest`, a little below the eye.
        for (int i = 0; i < soldiers; ++i) {
            const float yaw = -60 + 120.0f * float(i) / float(std::max(1, soldiers - 1));
            const float range = 30 + (farthest - 30) * float((i * 7) % soldiers) / float(soldiers);
            const float rad = yaw * Mathf::Deg2Rad;
            GameObject& soldier = target("Enemy3", 0, "Soldier" + std::to_string(i));
            soldier.transform().setPosition({range * std::sin(rad), 1, range * std::cos(rad)});
            soldier.GetComponent<BoxCollider>()->setSize({1, 2, 1});
            soldiers_.push_back(&soldier);
        }
    }

    // Plays until the bot has ended a mission or `seconds` of frames have run.
    void play(app::SniperBot& bot, double seconds) {
        for (int i = 0; i < int(seconds / dt) && bot.results().empty(); ++i) {
            bot.beforeFrame();
            frame();
        }
    }

    int standing() const {
        int n = 0;
        for (const auto& s : soldiers_)
            n += alive(s);
        return n;
    }

    GameObject* heli = nullptr;
    GameObject* endpoint = nullptr;
    std::vector<Ref<GameObject>> soldiers_;
};

TEST_F(MiniMission, BotClearsTheFieldWinsAndContinuesToTheNextMission) {
    build(20);
    app::SniperBot bot(world, {});
    play(bot, 120);
    ASSERT_EQ(bot.results().size(), 1u) << "kills on the HUD: " << bot.seen().kills;
    const auto& result = bot.results()[0];
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.mission, 1);
    EXPECT_EQ(result.kills, 20);
    EXPECT_EQ(GameManager::enemycounter, 20);
    EXPECT_EQ(result.health, 1000); // nobody shoots back here: a full bar read off the screen
    // The bot taps Next on the complete dialog: mission 2 is asked for and unlocked.
    for (int i = 0; i < 200 && loads.empty(); ++i) {
        bot.beforeFrame();
        frame();
    }
    EXPECT_EQ(scenesLoaded(), std::vector<int>{3});
    EXPECT_EQ(PlayerPrefs::GetInt("levelno_2"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("levelno_4"), 4);
}

TEST_F(MiniMission, BotNeverShootsASoldierHiddenBehindAWall) {
    build(3, 60);
    // A wall between the eye and the middle soldier.
    const Vector3 hidden = soldiers_[1]->transform().position();
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().setPosition(Vector3(0, 8, 0) + (hidden - Vector3(0, 8, 0)) * 0.5f);
    wall.AddComponent<BoxCollider>().setSize({12, 30, 1});
    app::SniperBot bot(world, {});
    play(bot, 30);
    EXPECT_EQ(GameManager::enemycounter, 2);
    EXPECT_TRUE(alive(soldiers_[1]));
    EXPECT_FALSE(alive(soldiers_[0]));
    EXPECT_FALSE(alive(soldiers_[2]));
    // Once the wall is gone the bot sees the last one and takes it.
    Destroy(&wall);
    play(bot, 15);
    EXPECT_EQ(GameManager::enemycounter, 3);
}

TEST_F(MiniMission, BotUsesTheScopeForAFarSoldier) {
    build(1);
    soldiers_[0]->transform().setPosition({40, 1, 260});
    app::SniperBot bot(world, {});
    bool scopeSeen = false;
    for (int i = 0; i < 60 * 30 && GameManager::enemycounter == 0; ++i) {
        bot.beforeFrame();
        frame();
        scopeSeen |= cameraComponent->fieldOfView == 10;
    }
    EXPECT_EQ(GameManager::enemycounter, 1);
    EXPECT_TRUE(scopeSeen);
}

// Flying high over the field with the campaign's look stops (60° down, 120° to the side): a
// soldier close ahead passes out of reach under the helicopter within seconds, while those far
// ahead stay in reach. The near one is taken before the far ones in front of the crosshair.
TEST_F(MiniMission, BotTakesTheSoldierAboutToPassUnderneathFirst) {
    build(0);
    GameObject& rig = manager->gameObject();
    rig.transform().setPosition({0, 40, 0});
    auto look = rig.GetComponent<game::MouseLock>();
    look->minimumX = -120, look->maximumX = 120, look->minimumY = -60, look->maximumY = 25;
    auto soldier = [&](Vector3 at, const std::string& name) {
        GameObject& s = target("Enemy3", 0, name);
        s.transform().setPosition(at);
        s.GetComponent<BoxCollider>()->setSize({1, 2, 1});
        return Ref<GameObject>(&s);
    };
    const Ref<GameObject> near = soldier({6, 1, 28}, "Near");
    std::vector<Ref<GameObject>> far;
    for (int i = 0; i < 6; ++i)
        far.push_back(soldier({-25.0f + 10.0f * float(i), 1, 220}, "Far" + std::to_string(i)));
    app::SniperBot bot(world, {});
    const float speed = 5; // metres per second: the near one needs more than 60° down after 1.5 s
    auto farDown = [&] {
        int n = 0;
        for (const auto& f : far)
            n += !alive(f);
        return n;
    };
    bool nearFirst = false, nearDown = false;
    for (int i = 0; i < 60 * 20 && !(nearDown && farDown() == 6); ++i) {
        rig.transform().setPosition(rig.transform().position() + Vector3(0, 0, speed * float(dt)));
        bot.beforeFrame();
        frame();
        if (!nearDown && !alive(near)) nearFirst = farDown() == 0;
        nearDown = !alive(near);
    }
    EXPECT_TRUE(nearDown) << "the soldier passed out of reach underneath";
    EXPECT_TRUE(nearFirst) << "a far soldier was taken before the one about to pass underneath";
    EXPECT_EQ(farDown(), 6);
}

TEST_F(MiniMission, IdlePlayerReachesTheEndPointAndSeesWhatWasLeft) {
    build(20);
    // The route carries the helicopter to its end point; nobody touches the controls.
    for (int i = 0; i < 60 * 40; ++i) {
        heli->transform().setPosition({0, 0, 50.0f * float(i) * float(dt)});
        frame();
    }
    EXPECT_TRUE(labelShown("20 Enemies are left "));
    EXPECT_TRUE(textureShown("mission failed"));
}

TEST_F(MiniMission, BotAccountTellsTheResult) {
    build(20);
    app::SniperBot bot(world, {});
    play(bot, 120);
    const std::string account = bot.account();
    EXPECT_NE(account.find("mission 1 won: 20 kills, health 1000"), std::string::npos) << account;
}

// A bot's run recorded as device events and replayed without the bot gives the same trace.
TEST_F(MiniMission, RecordedInputReplaysToTheSameTrace) {
    const auto recording = dataDir / "bot_input.jsonl";
    auto traceOf = [] {
        std::vector<std::string> lines;
        for (const auto& e : trace::captured())
            if (e.value("event", "") == "gui" || e.value("event", "") == "sound") lines.push_back(e.dump());
        return lines;
    };
    std::vector<std::string> first;
    {
        build(6, 60);
        InputModule::of(world).record(recording.string());
        app::SniperBot bot(world, {});
        for (int i = 0; i < 60 * 20; ++i) {
            bot.beforeFrame();
            frame();
        }
        first = traceOf();
        EXPECT_GE(GameManager::enemycounter, 1);
    }
    ASSERT_FALSE(first.empty());
    // A second run of the same mission from the same start, fed by the recording.
    const int killsFirst = GameManager::enemycounter;
    {
        World replay;
        GuiModule::of(replay);
        replay.sceneIndex = 2;
        replay.setSceneLoader([](World&, const SceneRequest&) { return false; });
        trace::clearCaptured();
        soldiers_.clear();
        PlayerPrefs::DeleteAll();
        build(6, 60);
        ASSERT_TRUE(InputModule::of(replay).playScript(recording.string()));
        for (int i = 0; i < 60 * 20; ++i)
            replay.frame(dt);
        EXPECT_EQ(GameManager::enemycounter, killsFirst);
        EXPECT_EQ(traceOf(), first);
    }
}

} // namespace
