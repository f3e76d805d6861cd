// The pause, failure and mission-complete dialogs: time freezing, each button's resets, stored
// keys and scene loads, and the press feedback.
#include "host/audio/audio_listener.h"
#include "mission_fixture.h"

namespace missiontest {
namespace {

Rect area(float x, float y, float w, float h) { return Rect(x, y, w, h); }
// These rectangles repeat where the HUD and the dialogs place their buttons, so a layout change
// must be made here too or the taps miss. The three pause buttons sit at 0.285, 0.45 and 0.615,
// each 0.11 wide, which leaves gaps of 0.055.
const Rect pauseButton = area(0.015f * SW, 0.02f * SH, 0.12f * SH, 0.12f * SH);
const Rect resumeButton = area(0.285f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW);
const Rect pauseMenuButton = area(0.45f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW);
const Rect pauseRestartButton = area(0.615f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW);
// Restart lies to the right of menu here. The key cases further down depend on that: left moves
// from the default button, restart, to menu.
const Rect failRestartButton = area(0.55f * SW, 0.525f * SH, 0.11f * SW, 0.11f * SW);
const Rect failMenuButton = area(0.33f * SW, 0.525f * SH, 0.11f * SW, 0.11f * SW);
// Next is on the right and back on the left. Both end at 0.47 + 0.23 = 0.70 of the height, the
// limit that the text layout test uses.
const Rect nextButton = area(0.58f * SW, 0.47f * SH, 0.23f * SH, 0.23f * SH);
const Rect backButton = area(0.27f * SW, 0.47f * SH, 0.23f * SH, 0.23f * SH);

class Dialogs : public MissionFixture {
protected:
    // The mission is selected before the scene is built, and one frame runs so that the mission is
    // up before a test changes its counters. A test that needs sound must store SoundOn before
    // calling this.
    void start(int mission = 1) {
        selectMission(mission);
        buildMission();
        frame();
    }
    // Health at 0 is all it takes to fail. The frame is needed because the dialog comes up in the
    // pass after the change.
    void fail() {
        GameManager::MAX_HEALTH = 0;
        frame();
    }
};

// ---- pause

TEST_F(Dialogs, BackKeyPausesAndEachResumeAddsAHelicopterSoundCall) {
    PlayerPrefs::SetString("SoundOn", "True");
    start();
    EXPECT_EQ(soundsOf("heli"), 1);
    // Two full rounds, since the sound calls add up: one from the start plus one for each resume
    // makes three.
    for (int i = 0; i < 2; ++i) {
        input.tapKey(KeyCode::Escape);
        frame(3);
        EXPECT_TRUE(GameManager::isPause);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(textureShown("paused"));
        input.tapKey(KeyCode::Escape);
        frame(2);
        EXPECT_FALSE(GameManager::isPause);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(soundsOf("heli"), 3) << "each resume plays at once";
    // Resuming starts a new repeating call without ending the earlier ones. Each of the three
    // plays once more in this time, which takes the count from 3 to 6.
    runFor(24.1);
    EXPECT_EQ(soundsOf("heli"), 6) << "three repeating calls now run";
}

TEST_F(Dialogs, PauseButtonHidesTheGunsAndItsFeedbackOutlastsThePause) {
    start();
    tap(pauseButton);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_FALSE(gunModel1->activeSelf());
    // Accepts either way of hiding the second gun: its child switched off, or the model itself
    // inactive.
    EXPECT_FALSE(gunModel2->transform().GetChild(0).gameObject().activeSelf() &&
                 gunModel2->activeInHierarchy());
    EXPECT_TRUE(GameManager::gamebtn_2);
    frame(30); // game time stands still while paused
    EXPECT_TRUE(GameManager::gamebtn_2);
    input.tapKey(KeyCode::Escape);
    frame(2);
    EXPECT_TRUE(gunModel1->activeSelf());
    // The flag is cleared by a delayed call on game time. The 30 paused frames did not count
    // towards it, so the deadline passes only now.
    runFor(0.15);
    EXPECT_FALSE(GameManager::gamebtn_2);
}

TEST_F(Dialogs, ResumeButtonRestartsTimeAndTheAmbience) {
    PlayerPrefs::SetString("SoundOn", "True");
    start();
    tap(pauseButton);
    frame();
    // Counted while paused, so the check below sees only what the resume adds.
    const int heli = soundsOf("heli");
    tap(resumeButton);
    frame(); // the new repeating call starts with the next frame's due calls
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(gunModel1->activeSelf());
    EXPECT_EQ(soundsOf("heli"), heli + 1);
    EXPECT_EQ(soundsOf("click"), 2);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.65f) << "the HUD gives the look back in the next pass";
}

// Leaving from the pause dialog resets counters, health and flags but keeps the score, unlike the
// failure dialog's menu button, which clears it. It also stores levelno 1, whichever mission was
// running.
TEST_F(Dialogs, PauseMenuKeepsTheScoreAndLoadsTheCampaignMenu) {
    start(2);
    GameManager::score = 90;
    GameManager::enemycounter = 9;
    GameManager::helicounter = 1;
    GameManager::isSnipper = true;
    GameManager::MAX_HEALTH = 300;
    tap(pauseButton);
    tap(pauseMenuButton);
    EXPECT_EQ(scenesLoaded(), std::vector<int>{1});
    EXPECT_EQ(PlayerPrefs::GetInt("levelno"), 1);
    EXPECT_EQ(GameManager::score, 90);
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(GameManager::helicounter, 0);
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000.0f);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_FALSE(GameManager::isSnipper);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Dialogs, PauseRestartClearsTheMissionAndReloadsTheScene) {
    start(3);
    // The fixture builds the mission directly instead of loading its scene, so the index is set by
    // hand. Restart must ask for the current index again: mission 3 is scene 4.
    world.sceneIndex = 4;
    GameManager::score = 90;
    GameManager::enemycounter = 9;
    manager->enemyHelifire_1 = 7;
    tap(pauseButton);
    tap(pauseRestartButton);
    EXPECT_EQ(scenesLoaded(), std::vector<int>{4});
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(manager->enemyHelifire_1, 0);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_EQ(PlayerPrefs::GetInt("levelno"), 2) << "restart stores nothing";
}

// ---- failure

TEST_F(Dialogs, BestScoreIsWrittenAndSavedOnTheFirstFailurePass) {
    start();
    GameManager::score = 50;
    fail();
    EXPECT_EQ(manager->bestScore, 50);
    // A second store read from the file sees only what has reached the disk. The default of -1
    // sets an absent key apart from a stored score.
    SettingsStore reread(dataDir / "settings.json");
    EXPECT_EQ(reread.GetInt("bestScore", -1), 50) << "saved at once";
    // Deleting the key turns it into a probe: if a later failure pass wrote the score again, the
    // key would come back.
    PlayerPrefs::DeleteKey("bestScore");
    frame(5);
    EXPECT_FALSE(PlayerPrefs::HasKey("bestScore")) << "not written again in this scene";
}

// Delayed calls wait on game time, which stands still here. A call scheduled on every pass would
// not fall due and the queue would grow by hundreds over 600 frames, so the count must not move.
TEST_F(Dialogs, AFrozenFailureScreenDoesNotPileUpCalls) {
    start();
    fail();
    runFor(1);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    const size_t pending = world.pendingInvokeCount();
    frame(600);
    EXPECT_EQ(world.pendingInvokeCount(), pending);
}

TEST_F(Dialogs, APausedMissionDoesNotPileUpCalls) {
    start();
    input.tapKey(KeyCode::Escape);
    frame(3);
    const size_t pending = world.pendingInvokeCount();
    frame(600);
    EXPECT_EQ(world.pendingInvokeCount(), pending);
    // Also bounds what was pending before the long wait, which the comparison above would let
    // through at any size.
    EXPECT_LT(pending, 300u);
}

// With a score of 0 the key is not created at all, so no best score of 0 is stored.
TEST_F(Dialogs, FailureWithNoScoreStoresNothing) {
    start();
    fail();
    EXPECT_FALSE(PlayerPrefs::HasKey("bestScore"));
}

TEST_F(Dialogs, FailureRestartClearsTheMissionAndReloadsTheScene) {
    PlayerPrefs::SetString("SoundOn", "True");
    start();
    GameManager::score = 40;
    GameManager::enemycounter = 4;
    GameManager::isSnipper = true;
    fail();
    runFor(1); // frozen by now
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const int heli = soundsOf("heli");
    tap(failRestartButton);
    EXPECT_EQ(scenesLoaded(), std::vector<int>{2});
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000.0f);
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_FALSE(GameManager::isSnipper);
    EXPECT_TRUE(manager->soundRestart);
    frame();
    // The ambience comes back through the restart flag, one frame after the tap and exactly once.
    EXPECT_EQ(soundsOf("heli"), heli + 1);
}

TEST_F(Dialogs, FailureMenuStoresMissionOneAndLoadsTheMenu) {
    start(4);
    GameManager::score = 40;
    fail();
    tap(failMenuButton);
    EXPECT_EQ(scenesLoaded(), std::vector<int>{1});
    EXPECT_EQ(PlayerPrefs::GetInt("levelno"), 1);
    EXPECT_EQ(GameManager::score, 0);
    // The look stays locked on the way to the menu. The mission-complete buttons give it back at
    // 0.65 instead.
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.0f);
}

struct LeftCase {
    int mission, kills, helicopters;
    std::vector<std::string> lines;
};

// GoogleTest finds PrintTo by the argument's type and uses it to name the case in its messages;
// without it the struct would print as raw bytes.
inline void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << "mission " << c.mission << ", " << c.kills << " kills";
}

class EnemiesLeft : public Dialogs, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(EnemiesLeft, FailureShowsWhatWasLeftToDo) {
    const LeftCase& c = GetParam();
    start(c.mission);
    GameManager::enemycounter = c.kills;
    GameManager::helicounter = c.helicopters;
    fail();
    std::vector<std::string> lines;
    // Keeps just the lines about what remains, in the order they are drawn; the spaces around the
    // words are part of the match.
    for (const auto& l : shown().labels)
        if (l.find(" is left ") != std::string::npos || l.find(" are left ") != std::string::npos)
            lines.push_back(l);
    EXPECT_EQ(lines, c.lines) << "mission " << c.mission;
}

// The line shows the mission's target less the kills: 20 - 5 = 15 for mission 1, with targets of
// 25, 25 and 35 after it. It is not held at zero, so 40 kills in mission 4 give -5. The helicopter
// line is added in missions 3 and 4 while none has been shot down.
INSTANTIATE_TEST_SUITE_P(
    Missions, EnemiesLeft,
    ::testing::Values(LeftCase{1, 5, 0, {"15 Enemies are left "}},
                      LeftCase{2, 25, 0, {"0 Enemies are left "}},
                      LeftCase{3, 22, 0, {"3 Enemies are left ", " Helicopter is left "}},
                      LeftCase{3, 22, 1, {"3 Enemies are left "}},
                      LeftCase{4, 40, 0, {"-5 Enemies are left ", " Helicopter is left "}}));

// ---- mission complete

struct CompleteCase {
    int mission;
    bool next;
    int scene;
    std::vector<std::pair<std::string, int>> keys;
};

inline void PrintTo(const CompleteCase& c, std::ostream* os) {
    *os << "mission " << c.mission << (c.next ? " next" : " back");
}

class Complete : public Dialogs, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(Complete, ButtonsStoreTheUnlockAndLoadTheirScene) {
    const CompleteCase& c = GetParam();
    start(c.mission);
    // What the campaign menu leaves behind before this mission, then a finished mission.
    GameManager::enemycounter = c.mission == 1 ? 20 : c.mission == 4 ? 36 : 25;
    // Everything the buttons reset is first given a value other than its reset value, so that each
    // check below can fail.
    GameManager::enemyHelifire_2 = true;
    GameManager::score = 250;
    GameManager::helicounter = 1;
    GameManager::MAX_HEALTH = 420;
    game::helidestoryscript::isterrainhit = true;
    manager->enemyHelifire_1 = 3;
    if (c.mission == 4) PlayerPrefs::DeleteKey("levelno_5"), PlayerPrefs::SetInt("levelno_5", 5);
    frame();
    ASSERT_TRUE(manager->chkforgamegui);
    // The dialog lets game time run on for a moment before stopping it. By 1.1 s it is frozen, and
    // the tap has to work with the clock standing still.
    runFor(1.1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    tap(c.next ? nextButton : backButton);
    EXPECT_EQ(scenesLoaded(), std::vector<int>{c.scene});
    for (const auto& [key, value] : c.keys)
        EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(GameManager::helicounter, 0);
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000.0f);
    EXPECT_EQ(manager->enemyHelifire_1, 0);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.65f);
    EXPECT_TRUE(gunModel1->activeSelf());
    // Only missions 3 and 4 are checked for clearing the helicopter's flags.
    if (c.mission >= 3) {
        EXPECT_FALSE(GameManager::enemyHelifire_2);
        EXPECT_FALSE(game::helidestoryscript::isterrainhit);
    }
    EXPECT_EQ(soundsOf("click"), 0) << "the complete dialogs' buttons make no click";
}

// Both buttons store the unlock: levelno_2, levelno_3 and levelno_5 after missions 1, 2 and 3.
// Next also moves the selection on: from mission 1 it stores levelno 2 with levelno_4 at 4, and
// from then on levelno_4 goes to 5 and 6. Back leaves levelno_4 where it was, and next on mission
// 4 loads that mission's scene again.
INSTANTIATE_TEST_SUITE_P(
    Missions, Complete,
    ::testing::Values(CompleteCase{1, true, 3, {{"levelno", 2}, {"levelno_2", 2}, {"levelno_4", 4}}},
                      CompleteCase{1, false, 1, {{"levelno", 1}, {"levelno_2", 2}}},
                      CompleteCase{2, true, 4, {{"levelno_3", 3}, {"levelno_4", 5}}},
                      CompleteCase{2, false, 1, {{"levelno_3", 3}, {"levelno_4", 4}}},
                      CompleteCase{3, true, 5, {{"levelno_5", 5}, {"levelno_4", 6}}},
                      CompleteCase{3, false, 1, {{"levelno_5", 5}, {"levelno_4", 5}}},
                      CompleteCase{4, true, 5, {{"levelno_4", 6}, {"levelno", 2}}},
                      CompleteCase{4, false, 1, {{"levelno_4", 6}}}));

// ---- the keys and the pad

enum class DialogShown { Pause, Failure, Complete };

// One dialog with a series of key taps, and the loads and pause state they must lead to.
struct DialogKeysCase {
    const char* name;
    DialogShown dialog;
    std::vector<KeyCode> keys; // tapped one after another once the dialog is up
    std::vector<int> scenes;   // loads asked for
    bool paused;               // afterwards
};
inline void PrintTo(const DialogKeysCase& c, std::ostream* os) { *os << c.name; }

class DialogKeys : public Dialogs, public ::testing::WithParamInterface<DialogKeysCase> {};

TEST_P(DialogKeys, TheFocusStartsOnTheWayOnAndTheKeysPressTheButtons) {
    const DialogKeysCase& c = GetParam();
    start(1);
    if (c.dialog == DialogShown::Pause) {
        tap(pauseButton);
    } else if (c.dialog == DialogShown::Failure) {
        fail();
    } else {
        // Twenty kills complete mission 1, and the frame brings up the dialog.
        GameManager::enemycounter = 20;
        frame();
    }
    runFor(1.1); // an end dialog has stopped time by now
    for (KeyCode k : c.keys) {
        input.tapKey(k);
        frame(3);
    }
    EXPECT_EQ(scenesLoaded(), c.scenes);
    // The end dialogs set the pause flag too, so a failure screen that ignores its keys still
    // counts as paused.
    EXPECT_EQ(GameManager::isPause, c.paused);
}

constexpr KeyCode padA = KeyCode::JoystickButton0, padB = KeyCode::JoystickButton1;
constexpr KeyCode padRight = KeyCode::JoystickButton14;

// The focus starts on resume, restart or next. Next is the rightmost of its pair, so right wraps
// round to back. Escape and pad B act at once without a visible focus, except on the failure
// dialog, which ignores them. Escape on the complete dialog loads the menu but leaves the pause
// flag set.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    ::testing::Values(
        // The first key shows the focus on the default button, the next presses it.
        DialogKeysCase{
            "pause_enter_resumes", DialogShown::Pause, {KeyCode::Return, KeyCode::Return}, {}, false},
        DialogKeysCase{"pause_right_to_menu",
                       DialogShown::Pause,
                       {KeyCode::Return, KeyCode::RightArrow, KeyCode::Return},
                       {1},
                       false},
        DialogKeysCase{"pause_pad_b_resumes", DialogShown::Pause, {padB}, {}, false},
        DialogKeysCase{"pause_hidden_focus_presses_nothing", DialogShown::Pause, {KeyCode::Return}, {}, true},
        DialogKeysCase{"failure_pad_a_restarts", DialogShown::Failure, {padA, padA}, {2}, false},
        DialogKeysCase{"failure_left_to_menu",
                       DialogShown::Failure,
                       {KeyCode::Return, KeyCode::LeftArrow, KeyCode::Return},
                       {1},
                       false},
        DialogKeysCase{"failure_has_no_way_back", DialogShown::Failure, {padB, KeyCode::Escape}, {}, true},
        DialogKeysCase{
            "complete_enter_goes_on", DialogShown::Complete, {KeyCode::Return, KeyCode::Return}, {3}, false},
        DialogKeysCase{
            "complete_pad_right_wraps_to_back", DialogShown::Complete, {padA, padRight, padA}, {1}, false},
        DialogKeysCase{"complete_escape_backs_out", DialogShown::Complete, {KeyCode::Escape}, {1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogs, BackOfMissionOneUnlocksMissionTwoFromAFreshStore) {
    // The keys are written by hand here instead of through start(), giving mission 1 as the
    // campaign menu selects it. Its back button may add the unlock for mission 2 and nothing
    // beyond it.
    PlayerPrefs::SetInt("levelno", 1);
    PlayerPrefs::SetInt("levelno_4", 4);
    buildMission();
    frame();
    GameManager::enemycounter = 20;
    frame();
    tap(backButton);
    EXPECT_EQ(PlayerPrefs::GetInt("levelno_2"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelno_3"));
}

TEST_F(Dialogs, MissionFourPromisesMoreLevels) {
    start(4);
    // Mission 4 needs 35 kills; the helicopter flag is set along with them to finish it.
    GameManager::enemycounter = 35;
    GameManager::enemyHelifire_2 = true;
    frame();
    EXPECT_TRUE(labelShown("More Levels are comming soon "));
}

TEST_F(Dialogs, NextFeedbackFlagClearsAfterItsDeadline) {
    start(2);
    GameManager::enemycounter = 25;
    frame();
    tap(nextButton);
    EXPECT_TRUE(GameManager::gamebtn_6);
    // The tap has set time running again, so the delayed call that clears the flag comes due,
    // unlike the pause button's flag, which waits for the resume.
    runFor(0.15);
    EXPECT_FALSE(GameManager::gamebtn_6);
}

TEST_F(Dialogs, ButtonClickOnlyWithSoundOn) {
    start();
    // With the switch off, PlayButtonSound must leave the volume alone as well as stay silent, so
    // 0.3 has to survive. With it on, the call raises the volume to 1 before the clicks are
    // counted.
    AudioListener::volume = 0.3f;
    manager->PlayButtonSound();
    EXPECT_EQ(soundsOf("click"), 0);
    EXPECT_EQ(AudioListener::volume, 0.3f);
    PlayerPrefs::SetString("SoundOn", "True");
    manager->PlayButtonSound();
    EXPECT_EQ(soundsOf("click"), 2);
    EXPECT_EQ(AudioListener::volume, 1.0f);
}

// ---- the end dialogs' texts, laid out inside their panels

struct TextLayoutCase {
    const char* name;
    int mission;
    bool complete;
    int width, height;
};
void PrintTo(const TextLayoutCase& c, std::ostream* os) { *os << c.name; }

class DialogTextLayout : public Dialogs, public ::testing::WithParamInterface<TextLayoutCase> {};

// Works on the GUI's finished vertices instead of the layout's own numbers, so it sees where each
// glyph really landed at the given screen size.
TEST_P(DialogTextLayout, EveryGlyphLiesInsideThePanelAndNoLinesOverlap) {
    const TextLayoutCase& c = GetParam();
    // The size is set before the mission starts, so no frame is laid out at the default size.
    Screen::setSize(c.width, c.height);
    start(c.mission);
    // Finished missions get their full target of 20, 25 or 35 kills. Three kills fall short of
    // each target, so the failed cases stay unfinished.
    GameManager::enemycounter = c.complete ? (c.mission == 4 ? 35 : c.mission == 1 ? 20 : 25) : 3;
    GameManager::enemyHelifire_2 = c.complete;
    GameManager::score = 12345;
    if (c.complete)
        frame();
    else
        fail();
    const Rect panel = drawnRect(c.complete ? manager->levelCompleted : manager->missionFailed);
    ASSERT_GT(panel.width, 0);
    const GuiDrawList& list = world.service<GuiDrawList>();
    std::vector<std::pair<float, float>> lines; // the vertical extent of each text batch
    int glyphs = 0;
    bool afterPanel = false; // the texts drawn over the panel; screen texts come before it
    const auto& panelTexture = c.complete ? manager->levelCompleted : manager->missionFailed;
    for (const GuiBatch& b : list.batches) {
        // Stays true from the panel's batch onwards, since batches are listed in drawing order.
        afterPanel |= b.texture == panelTexture;
        // rfind with position 0 is a prefix test: only batches drawn from a font atlas hold text.
        if (!afterPanel || !b.texture || b.texture->name.rfind("font atlas", 0) != 0) continue;
        float top = 1e9f, bottom = -1e9f;
        // A batch is a range in the shared index list, and each index leads to a vertex. Corners
        // shared by two triangles are visited twice, so glyphs counts indices and is good only for
        // showing that some text was drawn.
        for (uint32_t i = 0; i < b.indexCount; ++i) {
            const Vector2 p = list.vertices[list.indices[b.firstIndex + i]].position;
            EXPECT_TRUE(p.x >= panel.xMin() && p.x <= panel.xMax() && p.y >= panel.yMin() &&
                        p.y <= panel.yMax())
                << "a glyph at " << p.x << ", " << p.y << " outside the panel";
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            ++glyphs;
        }
        lines.emplace_back(top, bottom);
    }
    EXPECT_GT(glyphs, 0);
    // The complete dialog's buttons end at 0.47 + 0.23 = 0.70 of the height. The failure buttons
    // are as tall as 0.11 of the width, so at 1280 by 720 they end at 378 + 140.8 = 518.8.
    const float buttonsBottom =
        c.complete ? 0.7f * float(c.height) : 0.525f * float(c.height) + 0.11f * float(c.width);
    for (const auto& [top, bottom] : lines)
        EXPECT_GE(top, buttonsBottom) << "a line of text runs into the buttons";
    EXPECT_TRUE(labelShown("Kills : " + std::to_string(GameManager::enemycounter) +
                           "    Score : 12345    Time : 0:00"));
    std::sort(lines.begin(), lines.end());
    // After sorting by top edge, comparing neighbours is enough. A line must begin below the one
    // before it, give or take half a pixel, unless both share the same top: then they are batches
    // of one row.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].first >= lines[i - 1].second - 0.5f ||
                    std::abs(lines[i].first - lines[i - 1].first) < 0.5f)
            << "two lines of text overlap";
}

// Both screen shapes matter because the failure buttons' height follows the width: they end at
// about 72% of the height on 1280 by 720 but 67% on 1024 by 768, so the room left for text
// differs.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTextLayout,
                         ::testing::Values(TextLayoutCase{"failed_mission_three_wide", 3, false, 1280, 720},
                                           TextLayoutCase{"failed_mission_four_square", 4, false, 1024, 768},
                                           TextLayoutCase{"failed_mission_one_square", 1, false, 1024, 768},
                                           TextLayoutCase{"last_mission_complete_wide", 4, true, 1280, 720},
                                           TextLayoutCase{"last_mission_complete_square", 4, true, 1024, 768},
                                           TextLayoutCase{"mission_one_complete_square", 1, true, 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace missiontest
