// The rifle ground soldier as the player meets it: range, cadence, halts, harm, clips, sounds.
#include <cmath>
#include <vector>

#include "enemies/ground/rifle_ground_enemy.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::GameManager;
using game::Rifle_GroundEnemy;
using groundtest::GroundTest;

// Drives one rifle soldier through simulated 60 Hz frames and checks its effect on the player's
// health, its clips and the captured sounds. makeSoldier builds the player and the wired soldier,
// and shotTimes turns falls in GameManager::MAX_HEALTH into a list of shot times. That health is
// static and shared by soldier and tests, so a shot shows up as a drop in the number. Tests mostly
// build the scene, run one frame so the soldier acts, then change the pause flag, the health or
// the player's place and run on.
class RifleSoldierTest : public GroundTest {
protected:
    // A soldier at the origin with its clip players, a muzzle and a flash template.
    Rifle_GroundEnemy& makeSoldier(host::Vector3 playerAt) {
        // The clip players and the audio source are added before the soldier component, so they
        // are in place by its first frame. ownClips sits on the root with the 1 s waiting clips,
        // modelClips on the model with 0.3 s run and fire clips; a test must ask the right one.
        playerObject = &makePlayer(playerAt);
        root = &makeSoldierRoot("Rifleman", {0, 0, 0});
        ownClips = &clipPlayer(*root, {"Reload_standing", "Combat_mode"}, 1);
        modelClips = &clipPlayer(modelOf(*root).gameObject(), {"Run", "Shoot"}, 0.3f);
        root->AddComponent<host::AudioSource>().playOnAwake = false;
        auto& soldier = root->AddComponent<Rifle_GroundEnemy>();
        soldier.model = &modelOf(*root);
        soldier.moveAnim = modelClips->GetClip("Run");
        soldier.attackAnim = modelClips->GetClip("Shoot");
        soldier.muzzelFlash = &makeFlashTemplate();
        soldier.muzzelFlashPosition = &makeMuzzle(*root);
        soldier.zombieFootStep = groundtest::sound("footstep");
        return soldier;
    }

    // Game times of the frames in which the player's health fell, over `seconds`.
    std::vector<double> shotTimes(double seconds) {
        // Health is compared around each frame, so a frame counts once however much it took.
        // Adding 0.5 rounds the frame count instead of truncating it: 2.1 s gives 126 frames. Only
        // the fixture's own world is stepped here, not a world local to a test.
        std::vector<double> times;
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            float before = GameManager::MAX_HEALTH;
            world.frame(groundtest::frame60);
            if (GameManager::MAX_HEALTH < before) times.push_back(world.time().time);
        }
        return times;
    }

    host::GameObject* playerObject = nullptr;
    host::GameObject* root = nullptr;
    host::Animation* ownClips = nullptr;
    host::Animation* modelClips = nullptr;
};

// The player stands straight ahead at playerDistance, so that number is the whole distance.
// Equality counts as in range: 100 at range 100 fires, 100.01 does not.
struct RangeCase {
    float playerDistance;
    float attackDist;
    bool fires;
};

TEST_F(RifleSoldierTest, FiresOnItsFirstFrameExactlyWhenThePlayerIsWithinRange) {
    const RangeCase cases[] = {
        {100, 100, true}, {100.01f, 100, false}, {30, 30, true}, {29.9f, 30, true}, {30.5f, 30, false}};
    // The second row expects full health right after the first row's shot, so the loop relies on
    // the setup of each row to bring health back to 1000.
    for (const auto& c : cases) {
        host::World fresh;
        host::PlayerPrefs::use(&store);
        auto& soldier = makeSoldier({0, 0, c.playerDistance});
        soldier.attackDist = c.attackDist;
        fresh.frame(groundtest::frame60);
        EXPECT_EQ(GameManager::MAX_HEALTH < 1000, c.fires)
            << "player at " << c.playerDistance << " with range " << c.attackDist;
        EXPECT_EQ(soldier.firing(), c.fires);
    }
}

TEST_F(RifleSoldierTest, ShootsAtOnceThenEveryHalfSecond) {
    makeSoldier({0, 0, 50});
    // 2.1 s ends shortly after the fifth shot and well before a sixth at 2.5 s, so a frame of
    // drift cannot change the count. Five shots of 1 take 1000 to 995.
    auto times = shotTimes(2.1);
    ASSERT_EQ(times.size(), 5u) << "shots at 0, 0.5, 1.0, 1.5 and 2.0 s";
    EXPECT_NEAR(times[0], 1.0 / 60, 1e-6) << "the first shot comes in the first frame";
    // A repeat can only land on a frame, so an interval may be off by one frame; the extra 1e-6
    // absorbs rounding in the clock.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 995);
}

TEST_F(RifleSoldierTest, EachShotFlashesAtTheMuzzleAndPlaysTheFiringClipOnLayerOne) {
    makeSoldier({0, 0, 50});
    // Run is started by hand so that there is a clip for the shot to replace.
    modelClips->Play("Run");
    world.frame(groundtest::frame60);
    EXPECT_EQ(liveNamed("Flash(Clone)"), 1);
    EXPECT_TRUE(modelClips->IsPlaying("Shoot"));
    EXPECT_FALSE(modelClips->IsPlaying("Run"));
    EXPECT_EQ((*modelClips)["Shoot"]->layer, 1);
    run(0.1);
    EXPECT_EQ(liveNamed("Flash(Clone)"), 0) << "the flash lives 0.07 s";
}

TEST_F(RifleSoldierTest, TurnsAboutTheVerticalOnlyToFaceTheObjectNamedPlayer) {
    // The flat direction is (30, 0, 30), which normalises to 0.707 on x and z. Aiming at the
    // raised player directly would give a y of about 0.43 instead of 0.
    makeSoldier({30, 20, 30});
    world.frame(groundtest::frame60);
    host::Vector3 forward = root->transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "no pitch toward a raised player";
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
}

TEST_F(RifleSoldierTest, KeepsFiringAfterThePlayerLeavesTheRange) {
    makeSoldier({0, 0, 50});
    world.frame(groundtest::frame60);
    // 500 is far beyond the default range of 100. The shots at about 0.52 s and 1.02 s still fall
    // inside the 1.2 s window, the one at 1.52 s does not.
    playerObject->transform().setPosition({0, 0, 500});
    auto times = shotTimes(1.2);
    EXPECT_EQ(times.size(), 2u) << "the series goes on at 0.5 s and 1.0 s";
}

TEST_F(RifleSoldierTest, PauseCancelsTheSeriesAndTheNextSeriesShootsAtOnce) {
    makeSoldier({0, 0, 50});
    modelClips->Play("Run");
    world.frame(groundtest::frame60);
    // Gives the halt a playing clip to stop; without it the isPlaying check below would prove
    // nothing.
    ownClips->Play("Combat_mode");
    GameManager::isPause = true;
    auto paused = shotTimes(1.5);
    EXPECT_TRUE(paused.empty());
    EXPECT_FALSE(ownClips->isPlaying()) << "all own clips stop while halted";
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 999);
    run(0.3); // still paused, 0.3 s past where the old series would have shot
    GameManager::isPause = false;
    world.frame(groundtest::frame60);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 998) << "an immediate shot after the pause";
    // A surviving old series would be due again about 0.2 s after the pause ends, which would make
    // two shots in this window. Exactly one shows that the new series alone is running, with its
    // second shot at 0.5 s.
    auto after = shotTimes(0.55);
    EXPECT_EQ(after.size(), 1u);
}

TEST_F(RifleSoldierTest, StopsFiringFromTheFrameAfterHealthRunsOut) {
    makeSoldier({0, 0, 50});
    // 1.5 leaves 0.5 after the first shot, still above zero, so a second shot is allowed and takes
    // it to -0.5. The 2 s after that would hold four more shots if the series went on.
    GameManager::MAX_HEALTH = 1.5f;
    world.frame(groundtest::frame60);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 0.5f);
    run(0.5);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, -0.5f) << "health is not clamped by the soldier";
    run(2);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, -0.5f);
}

TEST_F(RifleSoldierTest, HarmPerShotIsOneAndAHalfOnlyWhereLevelno4IsSix) {
    // 5 and 7 surround the special value, so a comparison such as "6 or more" would fail here.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {4, 1.0f}, {5, 1.0f}, {6, 1.5f}, {7, 1.0f}};
    for (auto [mission, harm] : cases) {
        host::World fresh;
        // Stored before the soldier is built, so the value is there whenever the soldier reads it.
        store.SetInt("levelno_4", mission);
        makeSoldier({0, 0, 10});
        fresh.frame(groundtest::frame60);
        EXPECT_FLOAT_EQ(1000 - GameManager::MAX_HEALTH, harm) << "levelno_4 = " << mission;
    }
}

TEST_F(RifleSoldierTest, WaitsWithTwoHalfSpeedReloadsThenLoopsCombatMode) {
    makeSoldier({0, 0, 500});
    world.frame(groundtest::frame60);
    auto* reload = ownClips->state("Reload_standing");
    EXPECT_TRUE(ownClips->IsPlaying("Reload_standing"));
    EXPECT_FLOAT_EQ(reload->speed, 0.5f);
    EXPECT_EQ(reload->wrapMode, host::WrapMode::Once);
    // Counted from the first frame, the checks fall at about 1.92, 2.12 and 4.12 s, on either side
    // of the reload ends at 2 s and 4 s.
    run(1.9);
    EXPECT_TRUE(ownClips->IsPlaying("Reload_standing")) << "a 1 s clip at half speed lasts 2 s";
    run(0.2);
    EXPECT_TRUE(ownClips->IsPlaying("Reload_standing")) << "the second reload";
    EXPECT_FALSE(ownClips->IsPlaying("Combat_mode"));
    run(2.0);
    EXPECT_TRUE(ownClips->IsPlaying("Combat_mode"));
    EXPECT_FALSE(ownClips->IsPlaying("Reload_standing"));
    auto* combat = ownClips->state("Combat_mode");
    EXPECT_FLOAT_EQ(combat->speed, 1.5f);
    EXPECT_EQ(combat->wrapMode, host::WrapMode::Loop);
    run(3);
    EXPECT_TRUE(ownClips->IsPlaying("Combat_mode"));
    EXPECT_FALSE(ownClips->IsPlaying("Reload_standing")) << "no third reload";
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000);
}

TEST_F(RifleSoldierTest, PlaysTheFootstepOnceATenthOfASecondAfterItsFirstWaitingFrame) {
    makeSoldier({0, 0, 500});
    world.frame(groundtest::frame60);
    run(0.05);
    EXPECT_EQ(soundsOf("footstep"), 0);
    run(0.1);
    // An ASSERT, because sounds.back() below needs at least one captured sound.
    ASSERT_EQ(soundsOf("footstep"), 1);
    auto sounds = host::trace::capturedOf("sound");
    EXPECT_FLOAT_EQ(sounds.back().value("volume", 0.0f), 5.0f) << "volume scale 5";
    // Even steps put the player at 10, in range, and odd steps at 500, out of range, so the
    // soldier returns to waiting twice without a second footstep.
    for (int i = 0; i < 4; ++i) { // in and out of range again
        playerObject->transform().setPosition({0, 0, i % 2 ? 500.0f : 10.0f});
        run(0.5);
    }
    EXPECT_EQ(soundsOf("footstep"), 1);
}

TEST_F(RifleSoldierTest, EndsWithItsObjectAndEveryScheduledShot) {
    makeSoldier({0, 0, 50});
    world.frame(groundtest::frame60);
    host::Destroy(root);
    world.frame(groundtest::frame60);
    // Health is read after the frame that follows Destroy, so a last shot in that frame would not
    // count as a failure. The 2 s that follow would hold about four scheduled shots.
    float after = GameManager::MAX_HEALTH;
    run(2);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, after);
}

} // namespace
