// A first-person level's start, win and loss, pause, bullet time and the dialogs' buttons, as
// the player, the kit and the menus see them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_manager.h"
#include "host/audio/audio_listener.h"
#include "host/physics/physics.h"
#include "host/storage/player_prefs.h"
#include "menus/main_menu_manager.h"
#include "tests/fps/player_rig.h"

namespace {

using game::FPSPlayer;
using host::PlayerPrefs;
using host::Time;
using playerrig::PlayerRig;

// Plays short stretches of a level and checks how it ends, pauses, slows down and is left through
// its dialogs. PlayerRig supplies the built level, the controls and the stepping of time, and
// FpsLevel adds one reading of the two end dialogs. The table tests call build again for a new
// level per case, then change the player or the shared soldier count and run the clock to just
// before or after a delay. Statics such as SoldNums, MainMenuManager::lvls and the stored
// preferences outlive a build, so tests that depend on them set them first.
enum class End { None, Over, Complete };

class FpsLevel : public PlayerRig {
protected:
    // Showing both dialogs fails the test here, whatever the caller goes on to compare; the value
    // returned is then Over.
    End shownEnd() const {
        bool over = gameOverDialog->activeSelf(), complete = completeDialog->activeSelf();
        EXPECT_FALSE(over && complete) << "two end dialogs at once";
        return over ? End::Over : complete ? End::Complete : End::None;
    }
};

TEST_F(FpsLevel, FirstFrameCountsSoldiersSeparatesLayersAndFadesIn) {
    EXPECT_EQ(FPSPlayer::SoldNums, 1);
    EXPECT_EQ(FPSPlayer::healthS, 100);
    EXPECT_EQ(Time::timeScale(), 1);
    const std::pair<int, int> separated[] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 2},
                                             {8, 13},  {8, 12},  {8, 11}, {8, 10}, {8, 9}};
    for (auto [a, b] : separated)
        EXPECT_TRUE(host::Physics::GetIgnoreLayerCollision(a, b)) << a << "-" << b;
    // Layer 8 still meets layer 0, and 9 and 13 still meet themselves, so the separation above
    // must be by pair and not by whole layer.
    for (auto [a, b] : {std::pair{8, 0}, std::pair{9, 9}, std::pair{13, 13}})
        EXPECT_FALSE(host::Physics::GetIgnoreLayerCollision(a, b)) << a << "-" << b;

    auto fades = host::FindObjectsOfType<host::LevelLoadFade>();
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_GT(fades[0]->alphaNow(), 0.9f); // black at first
    // One second in, the black is half gone, which puts the full fade at about two seconds; the
    // next run ends at 2.2 s, when the reference must have gone empty with its destroyed object.
    run(1);
    EXPECT_NEAR(fades[0]->alphaNow(), 0.5f, 0.1f);
    run(1.2);
    EXPECT_FALSE(fades[0]) << "the fade goes once the picture is in";

    ASSERT_TRUE(fps->CrosshairGuiObjInstance);
    EXPECT_EQ(fps->CrosshairGuiObjInstance->transform().position(), host::Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(crosshair()->texture, aiming);
    EXPECT_EQ(crosshair()->color.a, 0.25f);
}

TEST_F(FpsLevel, CrosshairStaysClearWhenSwitchedOff) {
    build(1, [&] {
        fps->crosshairEnabled = false;
        fps->showHelpText = false;
    });
    run(0.1);
    EXPECT_EQ(crosshair()->color.a, 0);
}

// Runs one or two causes of an end and checks that the first decides the dialog and its timing. A
// second cause at 0.5 s must neither replace the dialog nor restart its 2 s wait: a restarted wait
// would end at 2.5 s and leave nothing shown at the 2.2 s check.
TEST_F(FpsLevel, TheFirstEndOfTheLevelIsTheOnlyOne) {
    enum Cause { Death, LastKill, DieCall };
    struct Case {
        std::vector<Cause> causes; // half a second apart
        End expected;
    };
    const Case cases[] = {
        {{Death}, End::Over},
        {{LastKill}, End::Complete},
        {{LastKill, Death}, End::Complete},
        {{Death, LastKill}, End::Over},
        {{Death, DieCall}, End::Over}, // dying of thirst calls Die directly, after starvation sent "Die"
        {{LastKill, DieCall}, End::Complete},
    };
    for (const Case& c : cases) {
        build();
        for (size_t k = 0; k < c.causes.size(); ++k) {
            if (k > 0) run(0.5);
            if (c.causes[k] == Death) fps->ApplyDamage(500);
            // No method is called for a win; the player has to notice the count during the frames
            // that follow.
            if (c.causes[k] == LastKill) FPSPlayer::SoldNums = 0;
            if (c.causes[k] == DieCall) fps->Die();
        }
        // With two causes 0.5 s has already passed, so this runs 1.3 s; with one it runs the whole
        // 1.8 s.
        run(1.8 - 0.5 * double(c.causes.size() - 1)); // 1.8 s after the first
        EXPECT_EQ(shownEnd(), End::None) << "dialog before its 2 s";
        EXPECT_TRUE(controls->activeSelf());
        run(0.4);
        EXPECT_EQ(shownEnd(), c.expected);
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_GT(Time::timeScale(), 0) << "time stops half a second after the dialog";
        // Now 2.8 s after the first cause, past the stop of the clock at about 2.5 s, and the
        // dialog must still be the same one.
        run(0.6);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(shownEnd(), c.expected);
    }
}

// Win and loss depend on the scene number. The win compares the count with an exact value: -1 wins
// scene 4 but not scene 1, and 0 wins scene 1 but not scene 4.
TEST_F(FpsLevel, EachLevelIsWonAndLostByItsOwnRules) {
    struct Case {
        int scene, soldiersLeft, clip, spare;
        End expected;
    };
    const Case cases[] = {
        {2, 1, 0, 0, End::Over}, // out of rounds in the level that rations them, health full
        {2, 1, 0, 5, End::None},        {2, 1, 3, 0, End::None},
        {3, 1, 0, 0, End::None}, // elsewhere an empty gun is no loss
        {1, 0, 30, 90, End::Complete},  {2, 0, 30, 90, End::Complete},
        {4, 0, 30, 90, End::None}, // this level needs one kill beyond its count
        {4, -1, 30, 90, End::Complete}, {1, -1, 30, 90, End::None},
    };
    for (const Case& c : cases) {
        build(c.scene, [&] {
            rifle->bulletsLeft = c.clip;
            rifle->ammo = c.spare;
            // With automatic reloading the 0+5 case could refill its clip during the run and would
            // no longer test an empty clip with rounds to spare.
            rifle->autoReload = false;
        });
        // Set after build, because the level's first frame counts the soldiers and would overwrite
        // it.
        FPSPlayer::SoldNums = c.soldiersLeft;
        run(2.6);
        EXPECT_EQ(shownEnd(), c.expected) << "scene " << c.scene << ", " << c.soldiersLeft << " left, "
                                          << c.clip << "+" << c.spare << " rounds";
        EXPECT_EQ(fps->hitPoints, 100);
    }
}

// The stored level ends as the larger of the stored and the played one: playing 3 over a stored 5
// keeps 5, over a stored 2 writes 3, and with no key the played level is written.
TEST_F(FpsLevel, CompletionStoresTheLevelOnlyWhenItIsNotBelowTheStoredOne) {
    struct Case {
        int playing;
        std::optional<int> stored;
        int expected;
    };
    const Case cases[] = {{3, 5, 5}, {3, 2, 3}, {3, 3, 3}, {2, std::nullopt, 2}};
    for (const Case& c : cases) {
        build();
        PlayerPrefs::DeleteKey("level");
        if (c.stored) PlayerPrefs::SetInt("level", *c.stored);
        game::MainMenuManager::lvls = c.playing;
        FPSPlayer::SoldNums = 0;
        // A tenth of a second is enough, so the level is stored when the win is noticed and not
        // when the dialog appears 2 s later.
        run(0.1);
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), c.expected) << "level " << c.playing;
    }
}

// Playing level 2 over a stored 1 would write 2 on a win, so a 1 at the end shows that the late
// kill did not count.
TEST_F(FpsLevel, DeathStoresNoProgress) {
    PlayerPrefs::SetInt("level", 1);
    game::MainMenuManager::lvls = 2;
    fps->ApplyDamage(500);
    FPSPlayer::SoldNums = 0; // the last soldier falls after the player
    run(3);
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 1);
}

TEST_F(FpsLevel, PauseStopsTimeHalfASecondLaterAndASecondEarlyPressPausesAgain) {
    struct Case {
        std::optional<double> secondPressAfter;
        bool pausedAtEnd;
    };
    // The clock stops 0.5 s after the first press. Presses at 0.2 s and 0.45 s come before that
    // and leave the game paused; the one at 0.8 s finds time stopped and resumes.
    const Case cases[] = {{std::nullopt, true}, {0.2, true}, {0.45, true}, {0.8, false}};
    for (const Case& c : cases) {
        build();
        fps->paused();
        EXPECT_TRUE(FPSPlayer::gamePaused);
        EXPECT_TRUE(pauseDialog->activeSelf());
        EXPECT_FALSE(controls->activeSelf());
        if (c.secondPressAfter) {
            run(*c.secondPressAfter);
            fps->paused();
        }
        run(1);
        EXPECT_EQ(Time::timeScale() == 0, c.pausedAtEnd)
            << "second press " << c.secondPressAfter.value_or(-1);
        EXPECT_EQ(FPSPlayer::gamePaused, c.pausedAtEnd);
        EXPECT_EQ(pauseDialog->activeSelf(), c.pausedAtEnd);
        EXPECT_EQ(controls->activeSelf(), !c.pausedAtEnd);
    }
}

TEST_F(FpsLevel, OnlyTheSoundSwitchOnMutesThePause) {
    struct Case {
        std::optional<int> sound;
        float pausedVolume, resumedVolume;
    };
    // With the switch at 1 the resume sets the volume to 1 and not back to the earlier 0.7; with 0
    // or no key the volume is left alone both times.
    const Case cases[] = {{1, 0, 1}, {0, 0.7f, 0.7f}, {std::nullopt, 0.7f, 0.7f}};
    for (const Case& c : cases) {
        build();
        PlayerPrefs::DeleteKey("sound");
        if (c.sound) PlayerPrefs::SetInt("sound", *c.sound);
        host::AudioListener::volume = 0.7f;
        fps->paused();
        // Runs past the half-second stop, since an earlier second press would pause again instead
        // of resuming.
        run(0.6);
        EXPECT_EQ(host::AudioListener::volume, c.pausedVolume) << c.sound.value_or(-1);
        fps->paused();
        EXPECT_EQ(host::AudioListener::volume, c.resumedVolume) << c.sound.value_or(-1);
    }
    // The volume is static, so the 0.7 would otherwise carry over into later tests of the same
    // process.
    host::AudioListener::volume = 1;
}

TEST_F(FpsLevel, ThePausedViewHoldsStillAndTurnsAgainOnResume) {
    const float yawBefore = look->yaw;
    fps->paused();
    run(0.6);
    // The look input stays set through the resume, so the same input that was ignored while paused
    // has to turn the view afterwards.
    input->lookX = 2;
    run(0.3);
    EXPECT_EQ(look->yaw, yawBefore);
    fps->paused();
    run(0.3);
    EXPECT_NE(look->yaw, yawBefore);
}

TEST_F(FpsLevel, DialogButtonsLeaveTheLevelWithTimeRunning) {
    enum Button { MainMenu, Next, Restart };
    struct Case {
        Button button;
        int loads;
        bool next;
    };
    // The menu and Next buttons both load scene 0 and differ only in the next flag; Restart loads
    // the scene being played, here 3.
    const Case cases[] = {{MainMenu, 0, false}, {Next, 0, true}, {Restart, 3, false}};
    for (const Case& c : cases) {
        build(3);
        game::MainMenuManager::next = false;
        fps->ApplyDamage(500);
        // Three seconds take the level past the death dialog and the stop of time, so the buttons
        // are pressed on a stopped clock.
        run(3);
        ASSERT_EQ(Time::timeScale(), 0);
        if (c.button == MainMenu) fps->mainMenu();
        if (c.button == Next) fps->Next();
        if (c.button == Restart) fps->RestartBtn();
        // Checked before any further frame: the button call itself must restart the clock and
        // clear the pause, while the load is looked for after the step.
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(FPSPlayer::gamePaused);
        EXPECT_EQ(game::MainMenuManager::next, c.next);
        step();
        EXPECT_EQ(loads, std::vector<int>{c.loads});
    }
}

TEST_F(FpsLevel, DialogsShowTheBottomBannerAndLeavingThemHidesIt) {
    enum Step { Pause, Resume, Die, Restart };
    struct Case {
        std::vector<Step> steps; // a second apart
        bool bannerShown;
    };
    // The last case takes no steps and shows that creating the banner does not by itself make it
    // visible.
    const Case cases[] = {
        {{Pause}, true}, {{Pause, Resume}, false}, {{Die}, true}, {{Die, Restart}, false}, {{}, false}};
    for (const Case& c : cases) {
        build();
        host::GameObject& holder = host::GameObject::Create("Ads");
        auto& ads = holder.AddComponent<game::AdsManager>();
        ads.initBanner2("a-bottom");
        for (Step step : c.steps) {
            if (step == Pause || step == Resume) fps->paused();
            if (step == Die) fps->ApplyDamage(500);
            if (step == Restart) fps->RestartBtn();
            // Death needs 3 s because its dialog waits 2 s; one second after a pause is past the
            // stop of time, so the next press counts as a resume.
            run(step == Die ? 3 : 1);
        }
        ASSERT_TRUE(ads.bottomBanner());
        EXPECT_EQ(ads.bottomBanner()->isVisible(), c.bannerShown) << c.steps.size() << " steps";
    }
}

TEST_F(FpsLevel, BulletTimeEasesTheClockAndTheVoiceAndDeathEndsIt) {
    input->bulletTimePress = true;
    run(1);
    EXPECT_TRUE(fps->bulletTimeActive);
    EXPECT_NEAR(Time::timeScale(), 0.35f, 1e-4f);
    EXPECT_NEAR(source->pitch, Time::timeScale(), 0.05f);
    input->bulletTimePress = true;
    // Two frames after the second press the scale must lie strictly between 0.35 and 1, which
    // rules out a jump back to full speed.
    step();
    step();
    EXPECT_GT(Time::timeScale(), 0.35f);
    EXPECT_LT(Time::timeScale(), 1);
    run(1);
    EXPECT_EQ(Time::timeScale(), 1) << "snaps to 1 once close";
    EXPECT_EQ(source->pitch, 1);

    input->bulletTimePress = true;
    run(1);
    fps->ApplyDamage(500);
    EXPECT_FALSE(fps->bulletTimeActive);
    // One second is enough for the clock to ease back and still ends before the death dialog,
    // which would stop time.
    run(1);
    EXPECT_EQ(Time::timeScale(), 1);
}

} // namespace
