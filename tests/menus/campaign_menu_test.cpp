// The campaign main menu: its first-frame switches, the three screens and the back key, the
// mission buttons with their unlock keys, stored keys and scenes, and its sounds.
#include "menus/menu_korvex.h"

#include "host/gui/gui_focus.h"
#include "options/options_screen.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::Menu_Korvex;
namespace trace = host::trace;

// Holds the menu twice: the plain pointer is for use while the menu lives, and the Ref turns false
// once the menu is destroyed. After a mission has loaded, the plain pointer must not be followed
// until a new menu is assigned to it.
class CampaignMenuTest : public menustest::MenuWorld {
protected:
    // The Ref is taken before the first frame, and that frame settles the switches and picks the
    // opening screen. Stored keys that should influence either must be written before the call.
    Menu_Korvex& open() {
        menu = &makeMenu<Menu_Korvex>();
        menu->buttonClick = click;
        menuRef = host::Ref<Menu_Korvex>(menu);
        frame();
        return *menu;
    }
    // Dereferences the component without a check, so it must not be used with the menu that is
    // built without an AudioSource.
    host::AudioSource& source() { return *menu->GetComponent<host::AudioSource>(); }
    Menu_Korvex::Layout layout() const { return menu->layout(); }
    // Needs the main screen to be showing, since it clicks play. A failed ASSERT in here returns
    // from this helper only; the calling test goes on.
    void openLevelScreen() {
        clickAt(layout().play());
        ASSERT_TRUE(menu->levelScreenShown());
    }
    // Each gate key holds its own number. Together they open missions 2, 3 and 4; the last of
    // these depends on levelno_5, so levelno_4 is left out on purpose and stays free for the tests
    // that check it.
    void unlockAll() {
        store.SetInt("levelno_2", 2);
        store.SetInt("levelno_3", 3);
        store.SetInt("levelno_5", 5);
    }

    // A click at the centre of a GUI rectangle on a window `height` pixels high.
    void screenClick(const host::Rect& r, int height) {
        // GUI rectangles count y down from the top while the mouse counts it up from the bottom,
        // so the centre is flipped. In a window 600 high, a button at y 250 and 210 high has its
        // centre at 355 in the GUI and 245 for the mouse.
        host::Vector2 p{r.x + r.width / 2, float(height) - (r.y + r.height / 2)};
        // Press and release fall in separate frames, so the GUI sees the button go down before it
        // comes up. The two frames after the release let the resulting change of screen be drawn.
        input.mouseMove(p).mouseDown(0);
        frame();
        input.mouseUp(0);
        frames(2);
    }

    Menu_Korvex* menu = nullptr;
    host::Ref<Menu_Korvex> menuRef;
};

// ---------------------------------------------------------------- first frame and switches

TEST_F(CampaignMenuTest, FirstRunWithAnEmptyStoreWritesTrueToBothSwitchesAndSaves) {
    open();
    EXPECT_EQ(store.GetString("SoundOn"), "True");
    EXPECT_EQ(store.GetString("MusicOn"), "True");
    // A store that is no longer dirty after writes means that the menu saved them itself.
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(host::AudioListener::volume, 1);
    EXPECT_TRUE(source().enabled());
    EXPECT_TRUE(menu->mainScreenShown());
}

// The stored values at the start, what they should read afterwards, and the volume and loop state
// that result.
struct SwitchCase {
    const char* name;
    const char* soundOn;
    const char* musicOn;
    const char* soundAfter;
    const char* musicAfter;
    float volume;
    bool loopEnabled;
};

class CampaignSwitchTest : public CampaignMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CampaignSwitchTest, SwitchesAreNormalisedAndDriveVolumeAndLoop) {
    const SwitchCase& c = GetParam();
    store.SetString("SoundOn", c.soundOn);
    store.SetString("MusicOn", c.musicOn);
    open();
    // The second frame shows that the normalised values still hold once the menu has read back
    // what it wrote.
    frame();
    EXPECT_EQ(store.GetString("SoundOn"), c.soundAfter);
    EXPECT_EQ(store.GetString("MusicOn"), c.musicAfter);
    EXPECT_EQ(host::AudioListener::volume, c.volume);
    EXPECT_EQ(source().enabled(), c.loopEnabled);
}

// Only the exact text "False" means off; "true", "yes" and even "0" all become "True". The mixed
// rows prove the two switches independent: SoundOn alone decides the volume and MusicOn alone
// decides whether the source is enabled.
INSTANTIATE_TEST_SUITE_P(
    Values, CampaignSwitchTest,
    ::testing::Values(SwitchCase{"lower_case_true", "true", "true", "True", "True", 1, true},
                      SwitchCase{"sound_off_music_on", "False", "True", "False", "True", 0, true},
                      SwitchCase{"sound_on_music_off", "True", "False", "True", "False", 1, false},
                      SwitchCase{"both_off", "False", "False", "False", "False", 0, false},
                      SwitchCase{"junk_is_on", "yes", "0", "True", "True", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignMenuTest, SoundSwitchFlipsTheKeyAndTheVolumeFollowsNextFrame) {
    open();
    clickAt(layout().soundSwitch());
    EXPECT_EQ(store.GetString("SoundOn"), "False");
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(host::AudioListener::volume, 0);
    EXPECT_TRUE(soundsOf("click").empty()) << "switching sound off is silent";

    // The second press goes the other way and does click. Its entry is the only one in the
    // capture, which was not cleared, and it plays at volume 1 where the play button asks for 2.
    clickAt(layout().soundSwitch());
    EXPECT_EQ(store.GetString("SoundOn"), "True");
    EXPECT_EQ(host::AudioListener::volume, 1);
    ASSERT_EQ(soundsOf("click").size(), 1u);
    EXPECT_FLOAT_EQ(soundsOf("click")[0]["volume"].get<float>(), 1);
}

// ---------------------------------------------------------------- the mission buttons

TEST_F(CampaignMenuTest, OnlyLevelOneIsLiveUntilMissionTwoIsUnlocked) {
    open();
    openLevelScreen();
    // Slots 1 to 7 are pressed while no unlock key is stored. The missing levelno key afterwards
    // shows that a locked button writes nothing, besides loading nothing.
    for (int slot = 1; slot < 8; ++slot)
        clickAt(layout().level(slot));
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(store.HasKey("levelno"));
    EXPECT_TRUE(menu->levelScreenShown());

    // The key is stored while the level screen is already open, so the press below works only
    // because the gate is read again without the screen being reopened.
    store.SetInt("levelno_2", 2);
    clickAt(layout().level(1));
    EXPECT_EQ(loads, std::vector<int>{3});
}

// The slot to press, the scene it should load, and the values its three keys should hold
// afterwards.
struct LevelCase {
    const char* name;
    int slot;
    int index;
    int levelno, levelno3, levelno4;
};

class CampaignLevelTest : public CampaignMenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CampaignLevelTest, LevelButtonStoresTheMissionKeysAndLoadsItsScene) {
    const LevelCase& c = GetParam();
    unlockAll();
    // Takes back the 3 that unlockAll() stored, so that missions 1 and 2 can show they leave
    // levelno_3 at 0. Missions 3 and 4 get it back on the next line, because their slots are
    // tested with the gate open.
    store.SetInt("levelno_3", 0);
    if (c.slot >= 2) store.SetInt("levelno_3", 3); // missions 3 and 4 write it back anyway
    open();
    openLevelScreen();
    // Getting to the level screen already clicked once through play, so that click is dropped
    // before the mission's own is counted.
    trace::clearCaptured();
    clickAt(layout().level(c.slot));
    EXPECT_EQ(loads, std::vector<int>{c.index});
    EXPECT_EQ(store.GetInt("levelno"), c.levelno);
    EXPECT_EQ(store.GetInt("levelno_3"), c.levelno3);
    EXPECT_EQ(store.GetInt("levelno_4"), c.levelno4);
    EXPECT_EQ(soundsOf("click").size(), 1u);
    EXPECT_FALSE(menuRef) << "the mission's load ended the menu";
}

// The scene is the slot plus 2. The stored levelno stops rising at 2, so missions 2, 3 and 4 all
// leave 2 there, while levelno_4 ends as 4, 4, 5 and 6. Mission 3, for example, loads scene 4 and
// leaves 2, 3 and 5 in the three keys.
INSTANTIATE_TEST_SUITE_P(Missions, CampaignLevelTest,
                         ::testing::Values(LevelCase{"mission_1", 0, 2, 1, 0, 4},
                                           LevelCase{"mission_2", 1, 3, 2, 0, 4},
                                           LevelCase{"mission_3", 2, 4, 2, 3, 5},
                                           LevelCase{"mission_4", 3, 5, 2, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignMenuTest, MissionFourNeedsLevelno5AndLockedRowNeverLoads) {
    store.SetInt("levelno_2", 2);
    store.SetInt("levelno_3", 3);
    // The tempting key for mission 4 is stored, yet slot 3 must stay shut: on this menu it waits
    // for levelno_5, whereas the alternate level select opens the same slot on levelno_4.
    store.SetInt("levelno_4", 4);
    open();
    openLevelScreen();
    clickAt(layout().level(3));
    for (int slot = 4; slot < 8; ++slot)
        clickAt(layout().level(slot));
    EXPECT_TRUE(loads.empty());
    // Only this key was missing: the same slot now loads scene 5 with no other change.
    store.SetInt("levelno_5", 5);
    clickAt(layout().level(3));
    EXPECT_EQ(loads, std::vector<int>{5});
}

// ---------------------------------------------------------------- screens and the back key

TEST_F(CampaignMenuTest, BackKeyOnTheLevelScreenReturnsToTheMainScreenWithoutTheDialog) {
    open();
    openLevelScreen();
    // A non-zero value is planted so that the back key has something to clear. The default of -1
    // in the check below tells a stored 0 from a key that was removed.
    store.SetInt("returnfrommenu", 5);
    tapBack();
    EXPECT_TRUE(menu->mainScreenShown());
    EXPECT_FALSE(menu->quitDialogShown());
    EXPECT_EQ(store.GetInt("returnfrommenu", -1), 0);
}

TEST_F(CampaignMenuTest, BackKeyOnTheMainScreenTogglesTheQuitDialog) {
    open();
    tapBack();
    EXPECT_TRUE(menu->quitDialogShown());
    EXPECT_FALSE(world.quitRequested());
    tapBack();
    EXPECT_TRUE(menu->mainScreenShown());
    // The third press proves that closing the dialog left the key working, so it can be opened any
    // number of times.
    tapBack();
    EXPECT_TRUE(menu->quitDialogShown());
}

TEST_F(CampaignMenuTest, QuitDialogStopsTheLoopAndItsNoButtonReturnsToTheMainScreen) {
    open();
    // Started by hand so that there is certainly a playing loop for the dialog to stop. The no
    // button must then bring it back, which the check after the click covers.
    source().Play();
    tapBack();
    EXPECT_FALSE(source().isPlaying()) << "the dialog silences the menu loop";
    clickAt(layout().quitNo());
    EXPECT_TRUE(menu->mainScreenShown());
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FALSE(world.quitRequested());
    // Drawn again by the back key after the no button.
    tapBack();
    EXPECT_TRUE(menu->quitDialogShown());
}

TEST_F(CampaignMenuTest, QuitDialogYesEndsTheRun) {
    open();
    tapBack();
    clickAt(layout().quitYes());
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(CampaignMenuTest, BackButtonLeavesTheLevelScreenSilently) {
    open();
    openLevelScreen();
    // Play clicked on the way in, so the capture is emptied to leave only what the back button
    // does.
    trace::clearCaptured();
    clickAt(layout().back());
    EXPECT_TRUE(menu->mainScreenShown());
    EXPECT_TRUE(soundsOf("click").empty());
}

// What makes the second menu open on the level screen has to outlive the first menu, which ended
// with the mission's load. The plain pointer is therefore replaced before it is used again.
TEST_F(CampaignMenuTest, ComingBackFromAMissionOpensTheLevelScreen) {
    open();
    openLevelScreen();
    clickAt(layout().level(0));
    ASSERT_EQ(loads, std::vector<int>{2});
    // The mission's menu button brings the player back to the menu scene.
    menu = &makeMenu<Menu_Korvex>();
    frame();
    EXPECT_TRUE(menu->levelScreenShown());
}

TEST_F(CampaignMenuTest, FreshRunOpensTheMainScreenEvenAfterAnEarlierRunChoseAMission) {
    Menu_Korvex::chkforlevel = true; // left by a mission start of this run
    host::World next;                // a new run
    // The flag is static and would carry over between worlds in one process; building a World is
    // what resets it. Without that, a new run would open on the level screen.
    EXPECT_FALSE(Menu_Korvex::chkforlevel);
    // Puts the fixture's world back as the current one before `next` goes out of scope, so the
    // rest of the fixture's work does not run against the wrong world.
    world.makeCurrent();
}

TEST_F(CampaignMenuTest, StoredReturnFromMenuForcesTheLevelScreenUntilTheBackKey) {
    // While this key holds 1 the back button cannot win, because it leaves the key as it is. The
    // back key writes 0, and the three frames at the end prove that the main screen then stays.
    store.SetInt("returnfrommenu", 1);
    open();
    frame();
    EXPECT_TRUE(menu->levelScreenShown());
    clickAt(layout().back());
    EXPECT_TRUE(menu->levelScreenShown()) << "the key opens the level screen again every frame";
    tapBack();
    EXPECT_EQ(store.GetInt("returnfrommenu"), 0);
    frames(3);
    EXPECT_TRUE(menu->mainScreenShown());
}

// ---------------------------------------------------------------- sounds

TEST_F(CampaignMenuTest, WithSoundOffLevelButtonsAreSilentWhilePlayStillClicks) {
    store.SetString("SoundOn", "False");
    store.SetString("MusicOn", "True");
    store.SetInt("levelno_2", 2);
    open();
    // Play asks for its click at volume 2 even with sound off and relies on the master volume of 0
    // to mute it. The level button makes no such request, which is why the count is still 1 after
    // the mission has been chosen.
    clickAt(layout().play());
    auto clicks = soundsOf("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(clicks[0]["volume"].get<float>(), 2);
    EXPECT_EQ(host::AudioListener::volume, 0) << "muted by the master volume";
    clickAt(layout().level(1));
    EXPECT_EQ(loads, std::vector<int>{3});
    EXPECT_EQ(soundsOf("click").size(), 1u);
}

TEST_F(CampaignMenuTest, WithSoundOnLevelButtonsClickAtFullScale) {
    open();
    openLevelScreen();
    trace::clearCaptured();
    clickAt(layout().level(0));
    auto clicks = soundsOf("click");
    ASSERT_EQ(clicks.size(), 1u);
    // Level buttons ask for volume 1, half of what the play button asks for, so the two clicks can
    // be told apart by their volume.
    EXPECT_FLOAT_EQ(clicks[0]["volume"].get<float>(), 1);
}

TEST_F(CampaignMenuTest, BackKeyRestartsTheLoopFromItsStart) {
    open();
    // Removes any start of the loop made by the opening frame, so the one entry counted below is
    // the restart that the back key makes.
    trace::clearCaptured();
    tapBack();
    EXPECT_EQ(soundsOf("menu loop").size(), 1u);
}

TEST_F(CampaignMenuTest, HeliSoundPlaysOnceWhenCalledByName) {
    open();
    // The clip is set after the first frame, which is early enough because it is needed only when
    // the method runs.
    menu->HeliSound1 = menustest::makeClip("heli");
    // The method is looked up by its text name, so the spelling here must match the registered one
    // exactly. A change on one side alone compiles and fails only at the check below.
    const host::MethodInfo* m =
        host::TypeRegistry::instance().find("Menu_Korvex")->method("HeilSoundFunction");
    ASSERT_NE(m, nullptr);
    world.callMethod(*menu, *m, {}, "test");
    EXPECT_EQ(soundsOf("heli").size(), 1u);
}

TEST_F(CampaignMenuTest, NoAudioSourceIsLoggedAndTheMenuStillWorks) {
    // Built by hand instead of through makeMenu() so that the object carries no AudioSource. It
    // has no click clip either, and both the level screen and the mission load must work without
    // them.
    auto& bare = host::GameObject::Create("Bare menu").AddComponent<Menu_Korvex>();
    menu = &bare;
    frame();
    EXPECT_TRUE(logged("no AudioSource", host::LogLevel::Warning));
    openLevelScreen();
    clickAt(layout().level(0));
    EXPECT_EQ(loads, std::vector<int>{2});
}

// ---------------------------------------------------------------- press feedback and layout

int buttonsShown(host::World& world) { return int(host::GuiModule::of(world).shown().buttons.size()); }

TEST_F(CampaignMenuTest, MoreGamesFeedbackRedrawsTheButtonForATenthOfASecond) {
    open();
    frame();
    EXPECT_EQ(buttonsShown(world), 4); // more, play, sound, options
    clickAt(layout().moreGames());
    // The fifth button is the feedback copy, drawn in addition to the four real ones and gone
    // after a tenth of a second.
    EXPECT_EQ(buttonsShown(world), 5);
    runFor(0.1);
    EXPECT_EQ(buttonsShown(world), 4);
}

// The feedback timer belongs to no screen: it starts on the level screen and is still running when
// the main screen is drawn. Counting buttons shows it as one more than the main screen's own four.
TEST_F(CampaignMenuTest, BackFeedbackCarriesOverToTheMainScreen) {
    open();
    openLevelScreen();
    runFor(0.2); // the play feedback, drawn only on the main screen, has run out meanwhile
    EXPECT_EQ(buttonsShown(world), 9); // back and the 4 x 2 grid
    clickAt(layout().back());
    EXPECT_TRUE(menu->mainScreenShown());
    EXPECT_EQ(buttonsShown(world), 5) << "main screen (with its options button) plus the back feedback";
    runFor(0.1);
    EXPECT_EQ(buttonsShown(world), 4);
}

// The layout is plain arithmetic on the four sizes it is given, so no world or menu is needed
// here.
TEST(CampaignMenuLayout, RectanglesAt800x600) {
    Menu_Korvex::Layout l{800, 600, 800, 600};
    // Rectangles match when position and size each differ by less than a hundredth of a pixel,
    // which absorbs float rounding in the expected values.
    auto near = [](host::Rect a, host::Rect b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
               std::abs(a.width - b.width) < 0.01f && std::abs(a.height - b.height) < 0.01f;
    };
    // The grid steps 168 across and 174 down from (104, 168), so slot 5, the second of the second
    // row, lies at (272, 342). level() counts from 0 but levelFeedback() from 1: feedback 3
    // belongs to slot 2 at x 440 and begins at 436, 4 to the left and 3 higher, with 8 added to
    // both sides.
    struct Case {
        const char* name;
        host::Rect got, want;
    } cases[] = {
        {"title", l.title(), {120, 15.06f, 560, 181.72f}},
        {"play", l.play(), {88, 249.94f, 210, 210}},
        {"more", l.moreGames(), {669.92f, 80, 120, 120}},
        {"sound", l.soundSwitch(), {669.92f, 232.69f, 120, 120}},
        {"back", l.back(), {27.2f, 36, 96, 96}},
        {"level1", l.level(0), {104, 168, 96, 96}},
        {"level4", l.level(3), {608, 168, 96, 96}},
        {"locked", l.level(5), {272, 342, 96, 96}},
        {"level3 feedback", l.levelFeedback(3), {436, 165, 104, 104}},
        {"quit yes", l.quitYes(), {248.33f, 330, 102, 102}},
        {"quit no", l.quitNo(), {438.81f, 330, 102, 102}},
        {"quit panel", l.quitPanel(), {220, 172.67f, 360, 254.67f}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(c.got, c.want))
            << c.name << ": " << c.got.x << ", " << c.got.y << ", " << c.got.width << ", " << c.got.height;
}

TEST_F(CampaignMenuTest, CachedSizePlacesThePlayButtonWhileTheLiveHeightSizesIt) {
    open();
    // No frame follows, on purpose, since one would refresh the cached size. The x of 88 still
    // comes from the old width of 800, while the live height has doubled from 600 to 1200 and
    // takes the width from 210 to 420.
    host::Screen::setSize(1600, 1200);
    host::Rect play = layout().play();
    EXPECT_FLOAT_EQ(play.x, 88);
    EXPECT_FLOAT_EQ(play.width, 420);
}

// ---------------------------------------------------------------- resizing

struct MenuResizeCase {
    const char* name;
    int width, height;
};
// GoogleTest finds this by name and prints the case's label; without it, a failure would show the
// raw bytes of the struct.
void PrintTo(const MenuResizeCase& c, std::ostream* os) { *os << c.name; }

class CampaignMenuResize : public CampaignMenuTest, public ::testing::WithParamInterface<MenuResizeCase> {
protected:
    // Every button of a screen lies inside the window and clear of every other.
    void expectLaidOut(const std::vector<std::pair<const char*, host::Rect>>& buttons, const char* screen) {
        const float w = float(GetParam().width), h = float(GetParam().height);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const host::Rect& r = buttons[i].second;
            // Half a pixel is allowed past the right and bottom edges for rounding, but none at
            // the left and top, where no coordinate may be negative.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f)
                << screen << ": " << buttons[i].first << " leaves the window: " << r.x << ", " << r.y << ", "
                << r.width << ", " << r.height;
            // Starting at i + 1 compares each pair once and never a button with itself; nine
            // buttons give 36 pairs.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(r.Overlaps(buttons[j].second))
                    << screen << ": " << buttons[i].first << " overlaps " << buttons[j].first;
        }
    }
};

TEST_P(CampaignMenuResize, EveryScreenIsLaidOutAgainForTheNewWindow) {
    const MenuResizeCase& c = GetParam();
    unlockAll();
    open();
    host::Screen::setSize(c.width, c.height);
    // The cached size follows the window only when a frame runs, so the layout must be taken after
    // this line. Read before it, it would mix the old width with the new height.
    frame();
    Menu_Korvex::Layout l = layout();
    EXPECT_EQ(l.SW, float(c.width)) << "the cached width did not follow the window";
    // The options button gets its rectangle from the options code and not from this layout, so
    // nothing but this check keeps the two from colliding when either changes.
    expectLaidOut({{"more games", l.moreGames()},
                   {"play", l.play()},
                   {"sound", l.soundSwitch()},
                   {"options", game::options::cornerButtonRect()}},
                  "main screen");
    std::vector<std::pair<const char*, host::Rect>> levels{{"back", l.back()}};
    const char* slots[] = {"mission 1", "mission 2", "mission 3", "mission 4",
                           "slot 5",    "slot 6",    "slot 7",    "slot 8"};
    for (int slot = 0; slot < 8; ++slot)
        levels.push_back({slots[slot], l.level(slot)});
    expectLaidOut(levels, "mission select");
    // The dialog need not be open for this: its rectangles come from the same layout object and
    // can be checked without being drawn.
    expectLaidOut({{"yes", l.quitYes()}, {"no", l.quitNo()}}, "quit dialog");
    const host::Rect panel = l.quitPanel();
    EXPECT_TRUE(panel.Contains(l.quitYes().center()) && panel.Contains(l.quitNo().center()))
        << "the quit buttons are off their panel";

    // The buttons are drawn where the new layout puts them: a click there works.
    screenClick(l.play(), c.height);
    ASSERT_TRUE(menu->levelScreenShown()) << "play is not where it is laid out";
    // Slot 3 is the last one that can be unlocked, here through the levelno_5 key that unlockAll()
    // stored, and it loads scene 5. The layout is read again after the change of screen.
    screenClick(layout().level(3), c.height);
    EXPECT_EQ(loads, std::vector<int>{5});
}

// The shapes are 4:3, 16:9 in two sizes, and one window taller than it is wide, where widths
// derived from the height are most likely to collide.
INSTANTIATE_TEST_SUITE_P(Sizes, CampaignMenuResize,
                         ::testing::Values(MenuResizeCase{"four_by_three", 1024, 768},
                                           MenuResizeCase{"small_wide", 960, 540},
                                           MenuResizeCase{"tall_window", 800, 900},
                                           MenuResizeCase{"large_wide", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keys and pad

struct MenuKeysCase {
    const char* name;
    std::vector<host::KeyCode> keys; // tapped one after another from the main screen
    const char* screen;              // "main", "missions" or "quit" afterwards
    int loaded;                      // the scene a mission button loaded, -1 for none
};
void PrintTo(const MenuKeysCase& c, std::ostream* os) { *os << c.name; }

class CampaignMenuKeys : public CampaignMenuTest, public ::testing::WithParamInterface<MenuKeysCase> {};

TEST_P(CampaignMenuKeys, TheKeysDriveTheScreensThroughTheFocus) {
    using K = host::KeyCode;
    const MenuKeysCase& c = GetParam();
    // With missions 2 to 4 open, the right arrow has four live buttons to walk through; the rows
    // below count on that.
    unlockAll();
    open();
    for (K k : c.keys) {
        input.tapKey(k);
        // Three frames after each key let the screen change and the focus settle before the next
        // key arrives.
        frames(3);
    }
    // The quit dialog is asked about first, then the level screen; "main" is what remains when
    // neither is showing.
    const std::string screen = menu->quitDialogShown()    ? "quit"
                               : menu->levelScreenShown() ? "missions"
                                                          : "main";
    EXPECT_EQ(screen, c.screen);
    EXPECT_EQ(loads, c.loaded < 0 ? std::vector<int>{} : std::vector<int>{c.loaded});
}

using K = host::KeyCode;
// The first key after the start only makes the focus visible, which is why most rows begin with
// Return twice. In the wrapping row three rights go from mission 1 to mission 4, the fourth
// returns to mission 1, and Return loads scene 2. In the last row the first Return shows the focus
// on no and the second presses it.
INSTANTIATE_TEST_SUITE_P(
    Keys, CampaignMenuKeys,
    ::testing::Values(
        // The first key shows the focus on play; Enter then presses it.
        MenuKeysCase{"enter_shows_then_plays", {K::Return, K::Return}, "missions", -1},
        // On the mission screen the focus starts on mission 1.
        MenuKeysCase{"mission_one", {K::Return, K::Return, K::Return}, "missions", 2},
        MenuKeysCase{"right_to_mission_three",
                     {K::Return, K::Return, K::RightArrow, K::RightArrow, K::Return},
                     "missions",
                     4},
        MenuKeysCase{
            "right_wraps_from_mission_four_to_one",
            {K::Return, K::Return, K::RightArrow, K::RightArrow, K::RightArrow, K::RightArrow, K::Return},
            "missions",
            2},
        MenuKeysCase{
            "left_of_mission_one_is_back", {K::Return, K::Return, K::LeftArrow, K::Return}, "main", -1},
        MenuKeysCase{"up_to_back", {K::Return, K::Return, K::UpArrow, K::Return}, "main", -1},
        MenuKeysCase{"escape_backs_out_of_the_missions", {K::Return, K::Return, K::Escape}, "main", -1},
        MenuKeysCase{"escape_opens_the_quit_dialog", {K::Escape}, "quit", -1},
        // In the quit dialog the focus starts on no: Enter stays in the game.
        MenuKeysCase{"quit_dialog_no", {K::Escape, K::Return, K::Return}, "main", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignMenuTest, PadBBacksOutLikeTheBackKeyAndTheFocusIsDrawnAsARing) {
    open();
    input.padConnect(0);
    // Holds the button for one frame and leaves two after the release, so each call is a complete
    // press and two calls in a row never merge.
    auto pad = [&](host::PadButton b) {
        input.padButton(0, b, true);
        frame();
        input.padButton(0, b, false);
        frames(2);
    };
    pad(host::PadButton::DpadDown); // shows the focus on play
    ASSERT_TRUE(host::GUIFocus::focusedRect().has_value());
    EXPECT_EQ(*host::GUIFocus::focusedRect(), layout().play());
    pad(host::PadButton::A);
    ASSERT_TRUE(menu->levelScreenShown());
    // Once visible, the focus stays so across the change of screen and lands on mission 1 with no
    // further key. Exact comparison works because both rectangles come from the same layout.
    EXPECT_EQ(*host::GUIFocus::focusedRect(), layout().level(0));
    pad(host::PadButton::B);
    EXPECT_TRUE(menu->mainScreenShown());
    // On the main screen B does what the back key does there: it opens the quit dialog, whose
    // focus begins on no, so that another press of A would not quit.
    pad(host::PadButton::B);
    EXPECT_TRUE(menu->quitDialogShown());
    EXPECT_EQ(*host::GUIFocus::focusedRect(), layout().quitNo());
}

TEST_F(CampaignMenuTest, LockedSlotsAreNeverFocused) {
    open();
    openLevelScreen();
    // With no unlock key stored, only mission 1 and back are live. Six steps go round that pair
    // several times, and landing on any other slot, even briefly, fails at the step named in the
    // message.
    for (int i = 0; i < 6; ++i) {
        input.tapKey(host::KeyCode::RightArrow);
        frames(2);
        auto focused = host::GUIFocus::focusedRect();
        ASSERT_TRUE(focused.has_value());
        EXPECT_TRUE(*focused == layout().level(0) || *focused == layout().back()) << "step " << i;
    }
}

} // namespace
