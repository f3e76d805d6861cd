// The alternate campaign screens: the main screen with share and quit dialog, and the level
// select screen keyed on the music switch, with its own gating and its textures by name.
#include <filesystem>

#include <unistd.h>

#include "host/render/texture.h"
#include "host/scene/assets.h"
#include "host/scene/content_file.h"
#include "menus/menu.h"
#include "menus/menu0.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::Menu;
using game::Menu0;
namespace trace = host::trace;

// ---------------------------------------------------------------- the main screen

class MainScreenTest : public menustest::MenuWorld {
protected:
    // Runs one frame before handing the menu back, so its first-frame work is over when a test
    // starts to click. Keys the menu should find at its start must be stored before this call.
    Menu0& open() {
        menu = &makeMenu<Menu0>();
        menu->buttonClick = click;
        menu->moreGamesLink = "https://example.org/more";
        frame();
        return *menu;
    }
    // Reads the rectangles from the live menu, so it may be called only after open(); until then
    // the pointer is null.
    Menu0::Layout layout() const { return menu->layout(); }
    Menu0* menu = nullptr;
};

TEST_F(MainScreenTest, FirstFrameNormalisesBothSwitches) {
    // Lower-case "false" is not the off value: the first frame replaces it with "True", just as it
    // fills in the MusicOn key this test never stores. The clean store at the end shows that the
    // menu also saved what it wrote.
    store.SetString("SoundOn", "false");
    open();
    EXPECT_EQ(store.GetString("SoundOn"), "True");
    EXPECT_EQ(store.GetString("MusicOn"), "True");
    EXPECT_FALSE(store.dirty());
}

// One value of the sound switch with the number of clicks each button should then give.
struct ShareCase {
    const char* name;
    const char* soundOn;
    size_t playClicks, moreClicks, shareClicks;
};

class MainScreenSoundTest : public MainScreenTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(MainScreenSoundTest, OnlyTheShareButtonClicksWhateverTheSwitch) {
    const ShareCase& c = GetParam();
    store.SetString("SoundOn", c.soundOn);
    open();
    // Play comes last because it loads scene 2. The capture is cleared after each earlier button,
    // so each count belongs to one button alone.
    clickAt(layout().share());
    EXPECT_EQ(soundsOf("click").size(), c.shareClicks);
    trace::clearCaptured();
    clickAt(layout().moreGames());
    EXPECT_EQ(soundsOf("click").size(), c.moreClicks);
    trace::clearCaptured();
    frames(10); // let the more games feedback end
    clickAt(layout().play());
    EXPECT_EQ(soundsOf("click").size(), c.playClicks);
    EXPECT_EQ(loads, std::vector<int>{2});
    // The capture was last cleared before play was pressed, so this looks at the play click, which
    // is asked for at volume 2. With the switch off there is no click to look at.
    for (const auto& s : sounds())
        if (s["clip"] == "click") {
            EXPECT_FLOAT_EQ(s["volume"].get<float>(), 2);
        }
}

// With "False" stored, play and more games fall silent while share still gives its one click.
INSTANTIATE_TEST_SUITE_P(Switch, MainScreenSoundTest,
                         ::testing::Values(ShareCase{"sound_on", "True", 1, 1, 1},
                                           ShareCase{"sound_off", "False", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainScreenTest, MoreGamesOpensTheConfiguredLink) {
    open();
    clickAt(layout().moreGames());
    EXPECT_EQ(world.service<host::OpenedUrls>().urls, std::vector<std::string>{"https://example.org/more"});
}

TEST_F(MainScreenTest, BackKeyTogglesTheQuitDialogAndNoClosesIt) {
    open();
    tapBack();
    EXPECT_TRUE(menu->quitDialogShown());
    tapBack();
    EXPECT_FALSE(menu->quitDialogShown());
    // The third press opens the dialog again so that the no button has something to close.
    // Quitting is checked after both answers, since no must leave the request unset and only yes
    // may raise it.
    tapBack();
    clickAt(layout().quitNo());
    EXPECT_FALSE(menu->quitDialogShown());
    EXPECT_FALSE(world.quitRequested());
    tapBack();
    clickAt(layout().quitYes());
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(MainScreenTest, SoundSwitchOffIsSilentAndOnClicks) {
    open();
    clickAt(layout().soundSwitch());
    EXPECT_EQ(store.GetString("SoundOn"), "False");
    EXPECT_EQ(host::AudioListener::volume, 0);
    EXPECT_TRUE(soundsOf("click").empty());
    // The capture is not cleared between the two presses, so the single click counted below also
    // proves that the press which turned sound off added none.
    clickAt(layout().soundSwitch());
    EXPECT_EQ(store.GetString("SoundOn"), "True");
    EXPECT_EQ(soundsOf("click").size(), 1u);
}

// The right column runs downwards as share at 80, more games at 232.69 and sound at 384. The title
// keeps its picture's proportions: 560 wide gives 560 * 313 / 837, about 209.4 high. The share
// feedback starts 0.035 * 80 = 2.8 higher than its button, at 77.2.
TEST(MainScreenLayout, RightColumnAt800x600) {
    Menu0::Layout l{800, 600, 800, 600};
    EXPECT_NEAR(l.moreGames().y, 232.69f, 0.01f);
    EXPECT_NEAR(l.share().y, 80, 0.01f);
    EXPECT_NEAR(l.soundSwitch().y, 384, 0.01f);
    EXPECT_NEAR(l.share().x, 669.92f, 0.01f);
    EXPECT_NEAR(l.title().x, 120, 0.01f);
    EXPECT_NEAR(l.title().height, 560.0f * 313 / 837, 0.01f);
    EXPECT_NEAR(l.shareFeedback().y, 80 - 0.035f * 80, 0.01f);
}

// ---------------------------------------------------------------- the level select screen

class LevelSelectTest : public menustest::MenuWorld {
protected:
    // The helicopter clip has to be in place before the frame below, because its first play falls
    // at time 0.
    Menu& open() {
        menu = &makeMenu<Menu>();
        menu->buttonClick = click;
        menu->HeliSound = menustest::makeClip("heli");
        frame();
        return *menu;
    }
    // The rectangles come from a static function here, so unlike the main screen's they can be
    // read without a menu object.
    static Menu::Layout layout() { return Menu::layout(); }
    Menu* menu = nullptr;
};

// A null key leaves the store without a gate, and an empty load list means that the click must do
// nothing.
struct GateCase {
    const char* name;
    const char* key;
    int value;
    int slot;
    std::vector<int> loads;
};

class LevelSelectGateTest : public LevelSelectTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelSelectGateTest, LevelButtonsFollowTheirOwnKeys) {
    const GateCase& c = GetParam();
    if (c.key) store.SetInt(c.key, c.value);
    open();
    clickAt(layout().level(c.slot));
    EXPECT_EQ(loads, c.loads);
}

// The gates compare for equality: slot 3 opens on levelno_4 holding 4, but not when it holds 6,
// nor on levelno_5 holding 5. Slot 2 loads nothing even with its key set, and slot 7 stays dead.
// The scenes are 3, 4 and 5 for slots 0, 1 and 3.
INSTANTIATE_TEST_SUITE_P(Gates, LevelSelectGateTest,
                         ::testing::Values(GateCase{"level1_always", nullptr, 0, 0, {3}},
                                           GateCase{"level2_locked", nullptr, 0, 1, {}},
                                           GateCase{"level2_live", "levelno_2", 2, 1, {4}},
                                           GateCase{"level3_loads_nothing", "levelno_3", 3, 2, {}},
                                           GateCase{"level4_on_levelno_4", "levelno_4", 4, 3, {5}},
                                           GateCase{"level4_not_on_levelno_5", "levelno_5", 5, 3, {}},
                                           GateCase{"level4_other_kind", "levelno_4", 6, 3, {}},
                                           GateCase{"locked_row", "levelno_4", 4, 7, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectTest, LevelButtonsStoreLevelno) {
    // Level 2 is unlocked as well, so the stored levelno of 1 must come from the button pressed
    // and not from the highest open level.
    store.SetInt("levelno_2", 2);
    open();
    clickAt(layout().level(0));
    EXPECT_EQ(store.GetInt("levelno"), 1);
    EXPECT_EQ(loads, std::vector<int>{3});
}

TEST_F(LevelSelectTest, LevelTwoStoresItsKeys) {
    store.SetInt("levelno_2", 2);
    open();
    clickAt(layout().level(1));
    EXPECT_EQ(store.GetInt("levelno"), 2);
    EXPECT_EQ(store.GetInt("levelno_2"), 2);
    EXPECT_EQ(loads, std::vector<int>{4});
}

TEST_F(LevelSelectTest, LevelThreeClicksAndStays) {
    store.SetString("SoundOn", "True");
    store.SetInt("levelno_3", 3);
    open();
    // Drops whatever the opening frame played, leaving only the level button's own click to count.
    trace::clearCaptured();
    clickAt(layout().level(2));
    EXPECT_EQ(soundsOf("click").size(), 1u);
    EXPECT_TRUE(loads.empty());
}

// The two switches at the start and the master volume expected after two frames.
struct MusicCase {
    const char* name;
    const char* soundOn;
    const char* musicOn; // nullptr: absent
    float volume;
};

class LevelSelectMusicTest : public LevelSelectTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(LevelSelectMusicTest, MasterVolumeFollowsTheMusicSwitch) {
    const MusicCase& c = GetParam();
    store.SetString("SoundOn", c.soundOn);
    if (c.musicOn) store.SetString("MusicOn", c.musicOn);
    // Half volume is neither of the values the switch sets, so a result of 0.5 proves that the
    // menu left the volume alone.
    host::AudioListener::volume = 0.5f;
    open();
    frame();
    EXPECT_EQ(host::AudioListener::volume, c.volume);
}

// The first two rows set the switches against each other: with sound on and music off the volume
// must be 0, where following SoundOn would give 1. An absent or lower-case value matches neither
// "True" nor "False" and changes nothing.
INSTANTIATE_TEST_SUITE_P(Switch, LevelSelectMusicTest,
                         ::testing::Values(MusicCase{"music_off_sound_on", "True", "False", 0},
                                           MusicCase{"music_on_sound_off", "False", "True", 1},
                                           MusicCase{"music_absent_unchanged", "True", nullptr, 0.5f},
                                           MusicCase{"music_lower_case_unchanged", "False", "false", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelectTest, BackKeyLoadsTheCampaignMenuWithoutADialog) {
    open();
    // The key is pressed without a release so that the very next frame can be inspected: it draws
    // no buttons, and the load of scene 1 is seen one frame later.
    input.pressKey(host::KeyCode::Escape);
    frame();
    EXPECT_TRUE(host::GuiModule::of(world).shown().buttons.empty())
        << "nothing is drawn once back is pressed";
    frame();
    EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(LevelSelectTest, BackButtonLoadsTheCampaignMenu) {
    open();
    clickAt(layout().back());
    EXPECT_EQ(loads, std::vector<int>{1});
    EXPECT_TRUE(soundsOf("click").empty());
}

TEST_F(LevelSelectTest, HelicopterSoundRepeatsEvery22SecondsWhileSoundIsOn) {
    store.SetString("SoundOn", "True");
    open();
    // Plays fall at 0, 22 and 44 s and the next would be at 66 s, so 45 s catches exactly three.
    // The 0.05 s tolerance on the gap leaves room for a play to start on a frame boundary.
    runFor(45);
    auto heli = soundsOf("heli");
    ASSERT_EQ(heli.size(), 3u); // at 0, 22 and 44 s
    EXPECT_FLOAT_EQ(heli[0]["volume"].get<float>(), 2);
    EXPECT_NEAR(heli[1]["time"].get<double>() - heli[0]["time"].get<double>(), 22, 0.05);
}

TEST_F(LevelSelectTest, NoHelicopterSoundWhenSoundIsNotOn) {
    // This screen does not rewrite the key as the main screen does, and lower-case "true" does not
    // count as on.
    store.SetString("SoundOn", "true");
    open();
    runFor(30);
    EXPECT_TRUE(soundsOf("heli").empty());
}

TEST_F(LevelSelectTest, TexturesAreLoadedByResourceNameAndMissingOnesStayEmpty) {
    // An empty content folder: only the two textures made here exist.
    const auto previousRoot = host::contentRoot();
    // The process id keeps test processes running side by side from sharing a folder that one of
    // them would delete.
    const auto emptyRoot =
        std::filesystem::temp_directory_path() / ("rotorfire-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(emptyRoot);
    host::setContentRoot(emptyRoot);
    // The content root outlives the test, so it is put back in a destructor, which also runs when
    // an ASSERT or an exception leaves the test early. Otherwise later tests would search a
    // deleted folder.
    struct Restore {
        std::filesystem::path root, made;
        ~Restore() {
            host::setContentRoot(root);
            std::filesystem::remove_all(made);
        }
    } restore{previousRoot, emptyRoot};
    auto play = std::make_shared<host::Texture>(2, 2, "Play_Btn");
    auto bg = std::make_shared<host::Texture>(2, 2, "buttonsBg");
    // Both textures are registered before the menu is made, under resource names that differ from
    // the fields they fill: "Play_Btn" goes to missionBtn and "buttonsBg" to mainMenuBtnBG.
    // Comparing pointers below proves that these very objects were found.
    world.service<host::AssetRegistry>().add<host::Texture>("Play_Btn", play);
    world.service<host::AssetRegistry>().add<host::Texture>("buttonsBg", bg);
    open();
    EXPECT_EQ(menu->missionBtn, play);
    EXPECT_EQ(menu->mainMenuBtnBG, bg);
    EXPECT_EQ(menu->texTryMe, nullptr);
    EXPECT_EQ(menu->helpText, nullptr);
    EXPECT_TRUE(logged("texTryMe", host::LogLevel::Error) || logged("texTryMe", host::LogLevel::Warning));
    // The screen goes on working.
    clickAt(layout().level(0));
    EXPECT_EQ(loads, std::vector<int>{3});
}

} // namespace
