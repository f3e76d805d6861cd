/*
 * Checks what outlives a scene load: class-wide values and objects marked as kept stay, while
 * ordinary objects go. Each test installs its own scene loader, asks for a load through
 * SceneManager and then steps the world, because the request is carried out by a step and not
 * inside the call.
 */
#include "host/scene/scene_list.h"
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

// Class-wide state as the game keeps it: survives scene loads, reset by a new run.
class Scoreboard : public host::Behaviour {
public:
    static constexpr const char* typeName = "Scoreboard";
    // Puts back the same values as the initialisers below, so a new world starts like a fresh
    // process.
    static void ResetStatics() {
        score = 0;
        paused = false;
    }
    static int score;
    static bool paused;
};
int Scoreboard::score = 0;
bool Scoreboard::paused = false;

class Statics : public CoreTest {
protected:
    // Nothing here calls ResetStatics directly; the host reaches it through the registered type.
    Statics() { host::TypeRegistry::instance().add<Scoreboard>(); }
};

TEST_F(Statics, SurviveASceneLoadAndAreResetByANewWorld) {
    int loads = 0;
    world.setSceneLoader(
        [&](host::World& w, const host::SceneRequest&) { return w.unloadScene(), ++loads, true; });
    Scoreboard::score = 40;
    Scoreboard::paused = true;
    host::GameObject::Create("scene object");
    host::SceneManager::LoadScene(1);
    step();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(host::GameObject::Find("scene object"));
    EXPECT_EQ(Scoreboard::score, 40);
    EXPECT_TRUE(Scoreboard::paused);
    {
        // Building a second world is enough to reset the values, even while the fixture's own
        // world still exists.
        host::World next;
        EXPECT_EQ(Scoreboard::score, 0);
        EXPECT_FALSE(Scoreboard::paused);
    }
}

TEST_F(Statics, KeptObjectSurvivesSceneLoadsWithItsChildren) {
    world.setSceneLoader([](host::World& w, const host::SceneRequest&) { return w.unloadScene(), true; });
    auto& keeper = host::GameObject::Create("ads");
    auto& child = host::GameObject::Create("banner");
    child.transform().SetParent(&keeper.transform());
    // Only the parent is marked. The banner is kept because it hangs below it.
    host::DontDestroyOnLoad(host::Ref<host::GameObject>(&keeper));
    host::SceneManager::LoadScene("next");
    step();
    EXPECT_TRUE(host::GameObject::Find("ads"));
    EXPECT_TRUE(host::GameObject::Find("banner"));
}

TEST_F(Statics, SceneLoadTakesEffectAfterTheCurrentFrame) {
    world.setSceneLoader([](host::World& w, const host::SceneRequest&) { return w.unloadScene(), true; });
    auto& r = host::GameObject::Create("r").AddComponent<Recorder>();
    step();
    // The load is requested from inside Update, in the middle of a frame, which is where an
    // immediate unload would cut off the remaining callbacks.
    r.onUpdate = [](Recorder&) { host::SceneManager::LoadScene(0); };
    journal().clear();
    step();
    EXPECT_EQ(count("r.LateUpdate"), 1); // the rest of the frame still runs
    EXPECT_EQ(count("r.OnDestroy"), 0);
    step();
    EXPECT_EQ(count("r.OnDestroy"), 1);
}

} // namespace
} // namespace coretest
