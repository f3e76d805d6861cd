// The first-person main menu: the level buttons "level" unlocks, the sound switch on "sound",
// the back key's way through the panels into the quit dialog with its ads, the level panel
// opened at once after a level, the level buttons with their interstitial and deferred loads,
// the links, and the click every button operation plays.
#include "ads/ad_view_scene.h"
#include "ads/ads_manager.h"
#include "host/gui/canvas.h"
#include "menus/main_menu_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

using game::MainMenuManager;

// Builds the whole scene around the menu in code, on a world that can also run the ads. Operations
// are called by name, the way a scene's buttons are bound to them, so a renamed method fails here
// too.
class FpsMainMenuTest : public adstest::AdsWorld {
protected:
    // The menu scene as the game lays it out: panels, dialogs, switch faces, ten locked level
    // buttons, a loading notice, the music, and (optionally) the ads.
    MainMenuManager& open(bool withAds = true) {
        // The ads scene takes place 0 in the scene list and is loaded first, so the ad manager
        // already exists when the menu runs its first frame.
        if (withAds) {
            sceneList[0] = adstest::adsScene();
            load(0);
        }
        // Each panel starts in a known state, so a test can tell what the menu switched from what
        // the scene began with.
        auto panel = [](const char* name, bool active) {
            auto& go = host::GameObject::Create(name);
            go.SetActive(active);
            return host::Ref<host::GameObject>(&go);
        };
        auto buttons = panel("Buttons", true), scenes = panel("Scenes", false);
        auto helpDialog = panel("HelpDialog", false), quitDialog = panel("QuitDialog", false);
        auto on = panel("Sound on", true), off = panel("Sound off", false),
             loadingNotice = panel("Loading", false);
        std::vector<host::Ref<host::GameObject>> locks;
        // The list starts at level 2 because level 1 has no lock: entry 0 is "Level 2" and entry 9
        // is "Level 11".
        for (int i = 0; i < MainMenuManager::kUnlockable; ++i) {
            auto& b = host::GameObject::Create("Level " + std::to_string(i + 2));
            // Starts locked, so any button found usable later was unlocked by the menu itself.
            b.AddComponent<host::Button>().interactable = false;
            locks.emplace_back(&b);
        }
        auto& musicObject = host::GameObject::Create("Menu music");
        auto& music = musicObject.AddComponent<host::AudioSource>();
        music.clip = menustest::makeClip("menu music", 2);
        music.loop = true;
        menu = &makeMenu<MainMenuManager>();
        // All references are filled in before the frame below, in which the menu reads its keys
        // and sets the panels, the locks and the sound.
        menu->tick = click;
        menu->Buttons = buttons, menu->Scenes = scenes, menu->HelpDialog = helpDialog,
        menu->QuitDialog = quitDialog, menu->soundOn = on, menu->soundOff = off,
        menu->loading = loadingNotice;
        menu->SecondUnlock = locks;
        menu->music = &music;
        menu->moreLink = "https://store.example/developer";
        menu->rateLink = "https://store.example/rotorfire";
        menu->privacyLink = "https://rotorfire.example/privacy";
        frame();
        return *menu;
    }
    bool active(const host::Ref<host::GameObject>& go) const { return go->activeSelf(); }
    // Gives the locks in list order, so the whole row can be compared at once and a gap in the
    // middle would show.
    std::vector<bool> unlocked() const {
        std::vector<bool> out;
        for (auto& b : menu->SecondUnlock)
            out.push_back(b->GetComponent<host::Button>()->interactable);
        return out;
    }
    // Needs a loaded ad manager, so it must not be called after open(false).
    game::AdsManager& ads() { return *game::AdsManager::Instance(); }
    // Runs an operation through its registered name. A missing name fails here with the name in
    // the message, but the ASSERT returns from this helper only and the test carries on.
    void call(const std::string& operation, host::Value arg = {}) {
        const host::MethodInfo* m = menu->type().method(operation);
        ASSERT_NE(m, nullptr) << operation << " is not bound by name";
        world.callMethod(*menu, *m, arg, "test");
    }

    MainMenuManager* menu = nullptr;
};

// ---------------------------------------------------------------- first frame

struct StartCase {
    // A value of -1 leaves the key out of the store, which is different from storing 0: an absent
    // sound key means on and a stored 0 means off.
    const char* name;
    int level; // -1: absent
    int sound; // -1: absent
    int unlockedButtons;
    bool soundIsOn;
};
class FpsMenuStartTest : public FpsMainMenuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FpsMenuStartTest, LevelUnlocksButtonsInOrderAndSoundFollowsItsKey) {
    const StartCase& c = GetParam();
    if (c.level >= 0) store.SetInt("level", c.level);
    if (c.sound >= 0) store.SetInt("sound", c.sound);
    open();
    // Unlocked buttons are expected as an unbroken run from the front. Level 3, for example, gives
    // three true entries, the buttons for levels 2, 3 and 4, and then seven false ones.
    std::vector<bool> expected(10, false);
    for (int i = 0; i < c.unlockedButtons; ++i)
        expected[size_t(i)] = true;
    EXPECT_EQ(unlocked(), expected);
    EXPECT_EQ(active(menu->soundOn), c.soundIsOn);
    EXPECT_EQ(active(menu->soundOff), !c.soundIsOn);
    EXPECT_FLOAT_EQ(host::AudioListener::volume, c.soundIsOn ? 1 : 0);
    EXPECT_TRUE(active(menu->Buttons));
    EXPECT_FALSE(active(menu->Scenes));
}

// Level 25 checks that counting stops at the tenth button and does not run past the list. For
// sound, only 0 is off; 7 counts as on just as 1 does.
INSTANTIATE_TEST_SUITE_P(Keys, FpsMenuStartTest,
                         ::testing::Values(StartCase{"fresh_install", -1, -1, 0, true},
                                           StartCase{"level_1", 1, 1, 1, true},
                                           StartCase{"level_3", 3, -1, 3, true},
                                           StartCase{"beyond_the_last_button", 25, -1, 10, true},
                                           StartCase{"sound_off", 0, 0, 0, false},
                                           StartCase{"any_non_zero_sound_is_on", 0, 7, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpsMainMenuTest, MusicPlaysUnlessMusicOnIsFalse) {
    store.SetString("MusicOn", "False");
    open();
    EXPECT_FALSE(menu->music->enabled());
    EXPECT_FALSE(store.HasKey("sound")) << "the first frame only reads the keys";
}

TEST_F(FpsMainMenuTest, NextOpensTheLevelPanelAtOnceAndIsCleared) {
    // The flag is static, so it can be set before any menu exists, as one level leaves it for the
    // next menu. It has to be cleared once used, or every later menu would open on the level
    // panel.
    MainMenuManager::next = true;
    open();
    EXPECT_TRUE(menu->levelPanelOpen());
    EXPECT_TRUE(active(menu->Scenes));
    EXPECT_FALSE(active(menu->Buttons));
    EXPECT_FALSE(MainMenuManager::next);
}

// ---------------------------------------------------------------- the back key

TEST_F(FpsMainMenuTest, BackKeyStepsFromTheLevelPanelToTheButtonsThenIntoAndOutOfTheQuitDialog) {
    open();
    runFor(1.7); // the ads have loaded; network B has a video ready
    // Starting from the level panel gives the back key two steps to take: the first press must
    // only return to the buttons and show no ad, and the second opens the quit dialog.
    call("play");
    tapBack();
    EXPECT_TRUE(active(menu->Buttons));
    EXPECT_FALSE(active(menu->Scenes));
    EXPECT_FALSE(menu->quitOpen()) << "the first press only leaves the level panel";
    EXPECT_FALSE(overlay().fullScreenShown());

    tapBack();
    EXPECT_TRUE(menu->quitOpen());
    EXPECT_TRUE(active(menu->QuitDialog));
    EXPECT_FALSE(active(menu->Buttons));
    ASSERT_TRUE(overlay().fullScreenShown());
    EXPECT_EQ(overlay().fullScreen()->network, "B") << "the video comes before the interstitial";
    EXPECT_TRUE(ads().bottomBanner()->isShown());

    // The third press closes the dialog and has to take the banner with it.
    tapBack();
    EXPECT_FALSE(menu->quitOpen());
    EXPECT_FALSE(active(menu->QuitDialog));
    EXPECT_TRUE(active(menu->Buttons));
    EXPECT_FALSE(ads().bottomBanner()->isShown());
    EXPECT_EQ(countOf("A", "mrec", "hide"), 2) << "hidden at start and when the dialog closed";
}

TEST_F(FpsMainMenuTest, BackKeyClosesHelpBeforeAnythingElseAndNoClosesTheQuitDialog) {
    open();
    call("help");
    tapBack();
    EXPECT_FALSE(menu->helpOpen());
    EXPECT_FALSE(active(menu->HelpDialog));
    EXPECT_FALSE(menu->quitOpen());
    tapBack();
    ASSERT_TRUE(menu->quitOpen());
    call("No");
    frame();
    EXPECT_FALSE(menu->quitOpen());
    EXPECT_TRUE(active(menu->Buttons));
    EXPECT_FALSE(ads().bottomBanner()->isShown());
    // Yes is called while the dialog is closed: the operation asks to quit whatever panel is
    // showing.
    call("Yes");
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(FpsMainMenuTest, WithoutAnAdManagerTheQuitDialogStillOpensAndSaysWhy) {
    // The dialog must not depend on the ads: it opens all the same, and the log names the missing
    // manager.
    open(false);
    tapBack();
    EXPECT_TRUE(menu->quitOpen());
    EXPECT_TRUE(logged("MainMenuManager: no AdsManager in the loaded scenes", host::LogLevel::Warning));
}

// ---------------------------------------------------------------- level buttons

struct LevelCase {
    const char* name;
    const char* operation;
    bool interstitial;
    bool loadingShown;
    double delay;
    int index;
};
class FpsMenuLevelTest : public FpsMainMenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(FpsMenuLevelTest, LevelButtonsCountTheLevelAndLoadItsScene) {
    const LevelCase& c = GetParam();
    open();
    runFor(1.1); // the interstitial has loaded
    // Sets the static level count to 4 so that the button's own step can be seen: each of the
    // three buttons must leave 5.
    call("lvl_load", 4);
    call(c.operation);
    EXPECT_EQ(MainMenuManager::lvls, 5);
    // Checked before the next frame, because a button that loads at once may take the menu, and
    // the notice with it, away in that frame.
    EXPECT_EQ(active(menu->loading), c.loadingShown);
    frame(); // the menu's scene may end here
    EXPECT_EQ(overlay().fullScreenShown(), c.interstitial);
    if (c.delay > 0) {
        // Looks just before and just after the wait: for 3 s, nothing may have loaded at 2.9 s,
        // and the scene must be there by 3.1 s.
        runFor(c.delay - 0.1);
        EXPECT_TRUE(loads.empty() || loads.back() != c.index) << "loaded before its wait";
        runFor(0.2);
    }
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), c.index);
}

// Levels 1 and 2 show an interstitial and the notice and wait 3 s; level 3 has none of these and
// loads at once.
INSTANTIATE_TEST_SUITE_P(Buttons, FpsMenuLevelTest,
                         ::testing::Values(LevelCase{"level_1", "Level1", true, true, 3, 1},
                                           LevelCase{"level_2", "Level2", true, true, 3, 2},
                                           LevelCase{"level_3_at_once", "Level3", false, false, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wait does not hang on an ad being closed, so 3.1 s is enough here as well.
TEST_F(FpsMainMenuTest, ALevelButtonWithoutAnAdManagerStillLoadsItsLevel) {
    open(false);
    call("Level1");
    runFor(3.1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(FpsMainMenuTest, TheBannerViewLoadsItsBannerOneSecondAfterTheMenuOpens) {
    open();
    // Made after the menu's first frame, so its second counts from here: no banner at 0.9 s and
    // exactly one at 1.1 s.
    host::GameObject::Create("Banner view").AddComponent<game::AdViewScene>();
    runFor(0.9);
    EXPECT_EQ(countOf("E", "banner", "create"), 0);
    runFor(0.2);
    EXPECT_EQ(countOf("E", "banner", "create"), 1);
}

// ---------------------------------------------------------------- switches, links, clicks

TEST_F(FpsMainMenuTest, SoundSwitchStoresSoundAndSetsTheMasterVolume) {
    open();
    // This operation turns the sound off and soundOffM turns it on again. Each read below passes
    // the opposite value as its default, so a key that was never written would fail the check.
    call("soundOnM");
    EXPECT_EQ(store.GetInt("sound", 1), 0);
    EXPECT_FALSE(store.dirty());
    EXPECT_FLOAT_EQ(host::AudioListener::volume, 0);
    EXPECT_TRUE(active(menu->soundOff));
    EXPECT_FALSE(active(menu->soundOn));
    call("soundOffM");
    EXPECT_EQ(store.GetInt("sound", 0), 1);
    EXPECT_FLOAT_EQ(host::AudioListener::volume, 1);
    EXPECT_TRUE(active(menu->soundOn));
}

// The link to place in the menu, the address expected in the trace, and whether a warning should
// be logged.
struct LinkCase {
    const char* name;
    const char* operation;
    const char* link; // nullptr: the scene's own
    const char* opened;
    bool warned;
};
class FpsMenuLinkTest : public FpsMainMenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FpsMenuLinkTest, LinksOpenThroughTheSafeOpener) {
    const LinkCase& c = GetParam();
    open();
    // All three links are replaced, so a row can name any operation without saying which link it
    // uses.
    if (c.link) menu->moreLink = menu->rateLink = menu->privacyLink = c.link;
    call(c.operation);
    auto opened = host::trace::capturedOf("open_url");
    if (c.opened) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]["url"], c.opened);
    } else {
        EXPECT_TRUE(opened.empty());
    }
    // Either warning counts. Comparing with the expected flag also makes an ordinary web link fail
    // if it is warned about.
    EXPECT_EQ(logged("only http and https links are opened", host::LogLevel::Warning) ||
                  logged("no link is set", host::LogLevel::Warning),
              c.warned);
}

// The file link is expected both in the trace and in a warning, while an empty link leaves no
// trace entry at all, only the warning.
INSTANTIATE_TEST_SUITE_P(
    Links, FpsMenuLinkTest,
    ::testing::Values(LinkCase{"more", "more", nullptr, "https://store.example/developer", false},
                      LinkCase{"rate", "Rate", nullptr, "https://store.example/rotorfire", false},
                      LinkCase{"privacy", "privacy", nullptr, "https://rotorfire.example/privacy", false},
                      LinkCase{"not_a_web_link", "more", "file:///etc/passwd", "file:///etc/passwd", true},
                      LinkCase{"unset", "Rate", "", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

class FpsMenuClickTest : public FpsMainMenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FpsMenuClickTest, EveryButtonOperationClicksOnce) {
    // No panel is opened first, so operations such as backLevels and No run with nothing to close
    // and must still click exactly once.
    open();
    call(GetParam());
    frame();
    EXPECT_EQ(soundsOf("click").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Operations, FpsMenuClickTest,
                         ::testing::Values("play", "backLevels", "help", "backHelp", "No", "Yes", "soundOnM",
                                           "soundOffM", "more", "Rate", "privacy", "Level1", "Level2",
                                           "Level3"));

TEST_F(FpsMainMenuTest, QuietOperationsMakeNoClick) {
    open();
    // Only sets the level count, as the last check shows; the click belongs to the level button
    // pressed after it.
    call("lvl_load", 2);
    call("check_Add");
    call("load");
    frame();
    EXPECT_TRUE(soundsOf("click").empty());
    EXPECT_EQ(MainMenuManager::lvls, 2);
}

} // namespace
