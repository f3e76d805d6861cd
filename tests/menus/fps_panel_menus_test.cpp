// The other first-person menus: the level panel scene's lock faces and loads, the switch menu's
// "SoundOn" normalisation, switches, back key and play button, and the test buttons.
#include "host/core/time.h"
#include "menus/events_menu.h"
#include "menus/level_manager.h"
#include "menus/main_menu_manager.h"
#include "menus/testing_buttons.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::EVENTS;
using game::levelManager;

// Makes a stand-alone object in the given state, so a test can tell a face the menu switched from
// one it left alone.
host::Ref<host::GameObject> face(const char* name, bool active) {
    auto& go = host::GameObject::Create(name);
    go.SetActive(active);
    return host::Ref<host::GameObject>(&go);
}

// ---------------------------------------------------------------- level panel

class LevelPanelTest : public menustest::MenuWorld {
protected:
    // Builds a panel with both levels shown as locked, then runs one frame so that it can apply
    // the stored "level". Anything the test stores must be in place before this call. It may be
    // called again after a load: `panel` then points to the new panel.
    levelManager& open() {
        panel = &makeMenu<levelManager>();
        panel->aud = click;
        panel->level2Lock = face("Level 2 lock", true);
        panel->level2UnLock = face("Level 2 open", false);
        panel->level3Lock = face("Level 3 lock", true);
        panel->level3UnLock = face("Level 3 open", false);
        frame();
        return *panel;
    }
    // Which faces show, as "locked"/"open" for levels 2 and 3.
    std::string faces() const {
        // A pair counts as locked or open only when exactly one face is active. Two active or two
        // inactive faces both give "both", which matches no expected string, so a half-switched
        // pair fails the test.
        auto one = [](const host::Ref<host::GameObject>& lock, const host::Ref<host::GameObject>& open) {
            if (lock->activeSelf() && !open->activeSelf()) return std::string("locked");
            if (!lock->activeSelf() && open->activeSelf()) return std::string("open");
            return std::string("both");
        };
        return one(panel->level2Lock, panel->level2UnLock) + " " +
               one(panel->level3Lock, panel->level3UnLock);
    }
    // Not owned: the object belongs to the world and goes when the scene loader unloads the scene,
    // so it must not be used after a load until open() has set it again.
    levelManager* panel = nullptr;
};

struct FaceCase {
    const char* name;
    int level; // -1: absent
    // Level 2 first, then level 3, in the form faces() returns.
    const char* faces;
};
class LevelPanelFaceTest : public LevelPanelTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(LevelPanelFaceTest, LevelOpensTheLockFaces) {
    // With -1 the key is not written at all, so the case covers the panel's own default and not a
    // stored number.
    if (GetParam().level >= 0) store.SetInt("level", GetParam().level);
    open();
    EXPECT_EQ(faces(), GetParam().faces);
}

// Stored 1 opens nothing, 2 opens the level 2 face and 5 opens both, so a lock opens at its number
// or above, not just on an exact match. The case names become part of the test names and must be
// unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LevelPanelFaceTest,
                         ::testing::Values(FaceCase{"fresh_install", -1, "locked locked"},
                                           FaceCase{"level_1", 1, "locked locked"},
                                           FaceCase{"level_2", 2, "open locked"},
                                           FaceCase{"level_5", 5, "open open"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanelLoadCase {
    const char* name;
    // Looked up by name in the panel's type, as a scene binding would be. The result is
    // dereferenced, so the name must be a registered method.
    const char* operation; // nullptr: the back key
    int index;
};
class LevelPanelLoadTest : public LevelPanelTest, public ::testing::WithParamInterface<PanelLoadCase> {};

TEST_P(LevelPanelLoadTest, ButtonsAndTheBackKeyClickAndLoad) {
    open();
    if (GetParam().operation)
        world.callMethod(*panel, *panel->type().method(GetParam().operation), {}, "test");
    else
        tapBack();
    // The scene request is carried out in a frame. The back key case has already run two, and the
    // exact comparison below also shows that the extra one adds no second load.
    frame();
    EXPECT_EQ(loads, std::vector<int>{GetParam().index});
    EXPECT_EQ(soundsOf("click").size(), 1u);
}

// Level n is expected to load scene index n + 1, so "Level1" gives 2. The back button and the back
// key must both give 0.
INSTANTIATE_TEST_SUITE_P(Loads, LevelPanelLoadTest,
                         ::testing::Values(PanelLoadCase{"level_1", "Level1", 2},
                                           PanelLoadCase{"level_2", "Level2", 3},
                                           PanelLoadCase{"level_3", "Level3", 4},
                                           PanelLoadCase{"back_button", "back", 0},
                                           PanelLoadCase{"back_key", nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level opened from this panel is told which level it is, so that completing it stores a
// "level" that opens the next lock face on the way back.
struct PanelProgressCase {
    const char* name;
    const char* operation;
    const char* facesAfterCompleting;
};
class LevelPanelProgressTest : public LevelPanelTest,
                               public ::testing::WithParamInterface<PanelProgressCase> {};

TEST_P(LevelPanelProgressTest, CompletingTheLevelOpensTheNextFace) {
    // The number is static and outlives a single panel, so it is cleared first; a value above 0
    // later must then come from the button.
    game::MainMenuManager::lvls = 0;
    open();
    world.callMethod(*panel, *panel->type().method(GetParam().operation), {}, "test");
    frame();
    ASSERT_GT(game::MainMenuManager::lvls, 0) << "the level button did not say which level is played";
    // What a completed level stores, then the panel again.
    store.SetInt("level", game::MainMenuManager::lvls);
    // The load has unloaded the first panel, so a new one is built, again with both locks showing.
    // For "Level1" the expected "open locked" needs a stored 2: the face cases above show that 1
    // would leave both locked.
    open();
    EXPECT_EQ(faces(), GetParam().facesAfterCompleting);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPanelProgressTest,
                         ::testing::Values(PanelProgressCase{"level_1", "Level1", "open locked"},
                                           PanelProgressCase{"level_2", "Level2", "open open"},
                                           PanelProgressCase{"level_3", "Level3", "open open"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the switch menu

class EventsMenuTest : public menustest::MenuWorld {
protected:
    // Builds the menu with its faces and a separate music source, fills in the fields before the
    // first frame, then runs that frame. Stored settings must be written before this call.
    EVENTS& open() {
        auto& musicObject = host::GameObject::Create("Menu music");
        auto& music = musicObject.AddComponent<host::AudioSource>();
        music.clip = menustest::makeClip("menu music", 2);
        music.loop = true;
        menu = &makeMenu<EVENTS>();
        menu->aud = click;
        // Both sound faces start active, a state no setting should leave, so the menu has to
        // switch one off. The music faces start as a proper pair, which shows whether start-up
        // leaves them alone.
        menu->sndOn = face("Sound on", true);
        menu->sndOff = face("Sound off", true);
        menu->MscOn = face("Music on", true);
        menu->MscOff = face("Music off", false);
        menu->buttons = face("Buttons", true);
        menu->QuitDialog = face("QuitDialog", false);
        menu->helpdialog = face("Help", false);
        menu->music = &music;
        frame();
        return *menu;
    }
    // Runs an operation through the type's method table, as a button binding does; the name must
    // exist there because the lookup result is dereferenced.
    void call(const char* operation) { world.callMethod(*menu, *menu->type().method(operation), {}, "test"); }
    EVENTS* menu = nullptr;
};

struct SoundCase {
    const char* name;
    const char* stored; // nullptr: absent
    const char* after;
    // Exactly 0 or 1, which is why the test can compare it with == to decide which face should
    // show.
    float volume;
};
class EventsSoundTest : public EventsMenuTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(EventsSoundTest, SoundOnIsNormalisedOnEveryStart) {
    const SoundCase& c = GetParam();
    if (c.stored) store.SetString("SoundOn", c.stored);
    open();
    EXPECT_EQ(store.GetString("SoundOn"), c.after);
    // The normalised text must also have been saved, not just set in memory.
    EXPECT_FALSE(store.dirty());
    EXPECT_FLOAT_EQ(host::AudioListener::volume, c.volume);
    EXPECT_EQ(menu->sndOn->activeSelf(), c.volume == 1);
    EXPECT_EQ(menu->sndOff->activeSelf(), c.volume == 0);
    EXPECT_TRUE(menu->MscOn->activeSelf()) << "the music faces keep the scene's state";
    EXPECT_FALSE(menu->MscOff->activeSelf());
}

// Only the exact text "False" keeps the sound off. An absent key and any other spelling tried
// here, even "FALSE", end as "True" with volume 1.
INSTANTIATE_TEST_SUITE_P(Stored, EventsSoundTest,
                         ::testing::Values(SoundCase{"absent", nullptr, "True", 1},
                                           SoundCase{"lower_case_true", "true", "True", 1},
                                           SoundCase{"off", "False", "False", 0},
                                           SoundCase{"upper_case_false_is_on", "FALSE", "True", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operations are named after the face that is pressed, not the result: "soundOn" stores
// "False" and "soundOff" stores "True". Sound works through the global listener volume, music by
// enabling or disabling its own source.
TEST_F(EventsMenuTest, PressingAnOnFaceTurnsItsSettingOff) {
    open();
    call("soundOn");
    EXPECT_EQ(store.GetString("SoundOn"), "False");
    EXPECT_FLOAT_EQ(host::AudioListener::volume, 0);
    EXPECT_TRUE(menu->sndOff->activeSelf());
    EXPECT_FALSE(menu->sndOn->activeSelf());
    call("MusicOn");
    EXPECT_EQ(store.GetString("MusicOn"), "False");
    EXPECT_FALSE(menu->music->enabled());
    EXPECT_TRUE(menu->MscOff->activeSelf());
    call("MusicOff");
    call("soundOff");
    EXPECT_EQ(store.GetString("MusicOn"), "True");
    EXPECT_EQ(store.GetString("SoundOn"), "True");
    EXPECT_TRUE(menu->music->enabled());
    EXPECT_FLOAT_EQ(host::AudioListener::volume, 1);
    EXPECT_FALSE(store.dirty());
    frame();
    // One click for each of the four calls, including the one that turned the sound off.
    EXPECT_EQ(soundsOf("click").size(), 4u);
}

TEST_F(EventsMenuTest, MusicStaysOffWhenMusicOnIsFalse) {
    store.SetString("MusicOn", "False");
    open();
    EXPECT_FALSE(menu->music->enabled());
}

// Each tap deals with one layer: the first closes help without opening the quit dialog, the second
// opens the dialog and hides the buttons, the third undoes that.
TEST_F(EventsMenuTest, BackKeyClosesHelpThenOpensAndClosesTheQuitDialog) {
    open();
    call("Helpp");
    tapBack();
    EXPECT_FALSE(menu->helpOpen());
    EXPECT_FALSE(menu->helpdialog->activeSelf());
    EXPECT_FALSE(menu->quitOpen());
    tapBack();
    EXPECT_TRUE(menu->quitOpen());
    EXPECT_TRUE(menu->QuitDialog->activeSelf());
    EXPECT_FALSE(menu->buttons->activeSelf());
    tapBack();
    EXPECT_FALSE(menu->quitOpen());
    EXPECT_TRUE(menu->buttons->activeSelf());
    EXPECT_FALSE(menu->QuitDialog->activeSelf());
    // One click from "Helpp" and one from each of the three taps.
    EXPECT_EQ(soundsOf("click").size(), 4u);
}

TEST_F(EventsMenuTest, PlayOpensTheLevelPanelAndPressReturnsToTheMenu) {
    open();
    call("GO");
    frame();
    EXPECT_EQ(loads, std::vector<int>{1});
    open(); // the level panel's own menu: the first went with its scene
    call("OnPress");
    frame();
    EXPECT_EQ(loads, (std::vector<int>{1, 0}));
}

// ---------------------------------------------------------------- test buttons

TEST_F(EventsMenuTest, TestButtonsLoadTheNextSceneOrTheMainMenu) {
    // Makes 4 the current scene index, which Next() counts from. The buttons are created after
    // this frame because the load unloads whatever the scene held.
    world.requestScene({4, {}});
    frame();
    auto& buttons = host::GameObject::Create("Test buttons").AddComponent<game::testingbuttons>();
    buttons.Restart();
    buttons.press();
    frame();
    // Still just the load made above: Restart() and press() ask for no scene.
    EXPECT_EQ(loads, std::vector<int>{4});
    buttons.Next();
    frame();
    EXPECT_EQ(loads, (std::vector<int>{4, 5}));
    // A new object is needed, since the load of scene 5 removed the one `buttons` refers to.
    host::GameObject::Create("More buttons").AddComponent<game::testingbuttons>().MainMenu();
    frame();
    EXPECT_EQ(loads, (std::vector<int>{4, 5, 0}));
}

} // namespace
