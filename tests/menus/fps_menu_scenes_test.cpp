// The first-person menu scenes as authored: every button is bound to an operation its target
// has, the main menu's panels and locks work through their buttons, and the level panel scene
// shows the faces "level" opens.
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/gui/canvas.h"
#include "host/scene/project.h"
#include "menus/main_menu_manager.h"
#include "tests/ads/ads_test_support.h"

namespace {

using game::MainMenuManager;

// Opens authored scene files by path and works them through their named buttons. Tests put "level"
// in `store` before calling open(), so the scene finds it when it comes up.
class FpsMenuScenesTest : public adstest::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        host::registerHostTypes();
        game::registerTypes(host::TypeRegistry::instance());
        // Has to follow both registrations, because it works on the type registry they fill.
        host::TypeRegistry::instance().resetStatics();
        host::ContentDiagnostics diag;
        ASSERT_TRUE(host::Project::load(diag));
    }
    void open(const std::string& scene) {
        host::ContentDiagnostics diag;
        ASSERT_TRUE(host::loadSceneFile(world, host::sceneFilePath(scene), diag));
        // The message is built only when the check fails, so front() is not reached after a load
        // without errors.
        ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
        frame();
    }
    // Throws when the name is not found, which GoogleTest reports as a failure of the running
    // test, so an empty reference is not dereferenced.
    host::Button& button(const std::string& name) {
        auto go = host::GameObject::Find(name);
        if (!go) throw std::runtime_error("no button " + name);
        return *go->GetComponent<host::Button>();
    }
};

class FpsMenuBindingTest : public FpsMenuScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FpsMenuBindingTest, EveryButtonCallsAnOperationItsTargetHas) {
    open(GetParam());
    // Counted so that a scene without buttons or bindings fails at the end instead of passing with
    // nothing checked.
    size_t bindings = 0;
    for (auto& b : host::FindObjectsOfType<host::Button>())
        for (const auto& binding : b->onClick.bindings) {
            ++bindings;
            ASSERT_TRUE(binding.target) << b->name();
            // A binding names an object and a method but no component, so one behaviour with that
            // method is enough.
            bool found = false;
            for (auto& c : binding.target->GetComponents<host::Behaviour>())
                found = found || c->type().method(binding.method) != nullptr;
            EXPECT_TRUE(found) << b->name() << " calls " << binding.method << " on " << binding.target->name;
        }
    EXPECT_GT(bindings, 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FpsMenuBindingTest,
                         ::testing::Values("fps/fps_menu", "fps/fps_events", "fps/fps_levels"));

TEST_F(FpsMenuScenesTest, MainMenuPlayOpensTheLevelPanelWhereOnlyUnlockedLevelsLoad) {
    store.SetInt("level", 1);
    open("fps/fps_menu");
    EXPECT_FALSE(host::GameObject::Find("Scenes"));
    button("Play").Press();
    frame();
    ASSERT_TRUE(host::GameObject::Find("Scenes"));
    EXPECT_TRUE(button("Level 2").IsInteractable());
    EXPECT_FALSE(button("Level 3").IsInteractable());
    // Press() is called although the button is not interactable, so this covers the press itself
    // and not just the flag.
    button("Level 3").Press();
    frame();
    EXPECT_TRUE(loads.empty()) << "a locked level does not load";
    button("Level 2").Press();
    EXPECT_EQ(MainMenuManager::lvls, 2) << "the button sets the level number, then counts it";
    EXPECT_TRUE(host::GameObject::Find("Loading"));
    // "Loading" is checked straight after the press, the load only once 3.1 s of game time have
    // run.
    runFor(3.1);
    EXPECT_EQ(loads, std::vector<int>{2});
}

TEST_F(FpsMenuScenesTest, LevelPanelSceneHidesTheLocksLevelOpens) {
    // At 2 the first lock is gone and the second remains, so one scene shows both outcomes.
    store.SetInt("level", 2);
    open("fps/fps_levels");
    EXPECT_FALSE(host::GameObject::Find("Level 2 lock"));
    EXPECT_TRUE(host::GameObject::Find("Level 3 lock"));
    button("Level 2").Press();
    frame();
    EXPECT_EQ(loads, std::vector<int>{3});
}

} // namespace
