// The campaign chain through a small scene list: the splash at 0 hands over to the menu at 1,
// whose mission buttons load 2 to 5, each scene built from content with the menus' fields.
#include "menus/auto_typing_text.h"
#include "menus/menu_korvex.h"
#include "menus/scene_map.h"
#include "menus/splash_screen.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::Menu_Korvex;
using nlohmann::json;

// Puts every scene into sceneList before asking for index 0, then lets the components do the rest:
// the splash loads index 1 by itself and the menu's buttons load the missions. The host's own
// loading runs between them, so a wrong index on either side shows up as a wrong scene.
class SceneFlowTest : public menustest::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        sceneList[0] =
            json::parse(R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScreen1"}]}]})");
        sceneList[1] = json::parse(R"({"objects": [{"name": "Main menu", "components": [
            {"type": "AudioSource", "playOnAwake": false, "loop": true},
            {"type": "Menu_Korvex", "moreGamesLink": "https://example.org/developer"}]}]})");
        // missionScene() turns missions 1 to 4 into indices 2 to 5. Each scene holds one bare
        // object named after its mission, which is how the test tells the scenes apart.
        for (int mission = 1; mission <= 4; ++mission)
            sceneList[game::scene_map::missionScene(mission)] =
                json{{"objects", json::array({json{{"name", "Mission " + std::to_string(mission)}}})}};
        world.requestScene({0, {}});
    }
    // Looks the menu up afresh on each call, because a scene load replaces its objects; don't keep
    // the pointer across a load. Null means that the current scene has no such object.
    Menu_Korvex* menu() const {
        host::GameObject* go = world.find("Main menu");
        return go ? go->GetComponent<Menu_Korvex>().get() : nullptr;
    }
};

TEST_F(SceneFlowTest, SplashMenuAndEveryMissionFollowTheSceneMap) {
    // These are the values the mission-complete dialogs store after missions 1, 2 and 3. With them
    // in place before the menu appears, the buttons of missions 2, 3 and 4 can be clicked.
    store.SetInt("levelno_2", 2);
    store.SetInt("levelno_3", 3);
    store.SetInt("levelno_5", 5);
    frame();
    ASSERT_NE(world.find("Splash"), nullptr);
    // The splash waits five seconds from its first GUI pass, so 0.2 s is left for that pass and
    // for the load.
    runFor(5.2);
    ASSERT_NE(menu(), nullptr) << "the splash hands over to the campaign menu";
    EXPECT_EQ(world.sceneIndex, 1);
    EXPECT_EQ(menu()->moreGamesLink, "https://example.org/developer");
    EXPECT_EQ(faults, 0u);

    clickAt(menu()->layout().play());
    for (int mission = 1; mission <= 4; ++mission) {
        ASSERT_NE(menu(), nullptr);
        ASSERT_TRUE(menu()->levelScreenShown()) << "mission " << mission;
        // Level buttons count from 0 while missions count from 1: mission 1 is button 0 and scene
        // 2.
        clickAt(menu()->layout().level(mission - 1));
        EXPECT_EQ(world.sceneIndex, 1 + mission);
        EXPECT_NE(world.find("Mission " + std::to_string(mission)), nullptr);
        // The mission's menu button returns to index 1, which opens on the level screen.
        world.requestScene({game::scene_map::campaignMenu, {}});
        frames(2);
    }
    // The exact list also rules out doubled loads: splash, menu, then each mission followed by the
    // return to 1.
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2, 1, 3, 1, 4, 1, 5, 1}));
}

TEST(SceneMap, MissionsSitAtTwoToFive) {
    using namespace game::scene_map;
    EXPECT_EQ(campaignMenu, 1);
    EXPECT_EQ(missionScene(1), 2);
    EXPECT_EQ(missionScene(missionCount), 5);
    // The level-select constants are scene indices, not mission numbers: 3 is the scene of mission
    // 2 and 5 that of mission 4.
    EXPECT_EQ(levelSelectFirst, 3);
    EXPECT_EQ(levelSelectFourth, 5);
}

class RegistrationTest : public menustest::MenuWorld {};

// Scene content names types, fields and methods as plain strings, so renaming a C++ member
// compiles but breaks the content. An empty field list still checks that the type itself is
// registered.
TEST_F(RegistrationTest, EveryPublicFieldIsSettableFromContent) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    } cases[] = {
        {"SplashScreen1", {"splashTexture"}},
        {"Menu_Korvex",
         {"mySkin", "title", "texBG", "texQuit", "buttonClick", "HeliSound1", "moreGamesLink"}},
        {"Menu0", {"mySkin", "title", "texBG", "texQuit", "buttonClick", "moreGamesLink"}},
        {"Menu", {"mySkin", "buttonClick", "HeliSound", "mainMenuBtnBG", "missionBtn", "texTryMe"}},
        {"typingtext", {"text", "typeDuration"}},
        {"AutoTypingText", {}},
        {"general1", {}},
        {"TrueFalse", {}},
    };
    for (const auto& c : cases) {
        const host::TypeInfo* t = host::TypeRegistry::instance().find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        for (const char* f : c.fields)
            EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
    }
    // The lookup below uses find() without a null check. That holds because each type named here
    // is also in the table above, whose assertion ends the test first.
    const char* methods[][2] = {{"SplashScreen1", "LoadMenueScene"},
                                {"Menu_Korvex", "HeilSoundFunction"},
                                {"Menu", "HeliSoundOn"},
                                {"Menu", "LoadMyResources"},
                                {"general1", "Fade"},
                                {"TrueFalse", "link"},
                                {"TrueFalse", "unlock"}};
    for (const auto& m : methods)
        EXPECT_NE(host::TypeRegistry::instance().find(m[0])->method(m[1]), nullptr) << m[0] << "." << m[1];

    // The content leaves typingtext's own text unset, so the "Hello" expected below must have been
    // taken from the Text element when the component started in frame().
    json scene = json::parse(R"({"objects": [{"name": "Story", "components": [
        {"type": "Text", "text": "Hello"}, {"type": "typingtext", "typeDuration": 0.5}]}]})");
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "story", diag));
    EXPECT_TRUE(diag.ok());
    frame();
    host::GameObject* story = world.find("Story");
    ASSERT_NE(story, nullptr);
    auto* typing = story->GetComponent<game::typingtext>().get();
    ASSERT_NE(typing, nullptr);
    EXPECT_FLOAT_EQ(typing->typeDuration, 0.5f);
    EXPECT_EQ(typing->text, "Hello");
}

} // namespace
