/*
 * Checks when the world calls a behaviour's callbacks and which conditions hold them back.
 * Recorders write each callback to the journal, and the tests step frames and compare the lines in
 * order. Awake and OnEnable come at once when a component is added to an active object, whereas
 * Start waits for the next frame that runs it and precedes its other phases. Further cases cover
 * callbacks that throw, quitting, a time scale of zero and overlong frames. Many tests clear the
 * journal midway so that they judge only the lines that follow.
 */
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public CoreTest {};

// The second frame repeats the phases without Start, which runs once per behaviour. One
// FixedUpdate appears per frame because the frame and the physics step are both 0.02 s.
TEST_F(Lifecycle, FirstFrameRunsStartBeforeUpdateAndEveryPhaseInOrder) {
    host::GameObject::Create("a").AddComponent<Recorder>();
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable")); // at once, not at the next frame
    journal().clear();
    step();
    EXPECT_THAT(journal(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"));
    journal().clear();
    step();
    EXPECT_THAT(journal(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"));
}

// The names are made out of alphabetical order, so sorting by name would not pass.
TEST_F(Lifecycle, BehavioursRunInCreationOrderWithinAPhase) {
    for (const char* n : {"c", "a", "b"})
        host::GameObject::Create(n).AddComponent<Recorder>();
    step();
    std::vector<std::string> updates;
    // The dot matters: "c.FixedUpdate" and "c.LateUpdate" also end in "Update" but not in
    // ".Update".
    for (const auto& l : journal())
        if (l.ends_with(".Update")) updates.push_back(l);
    EXPECT_THAT(updates, ElementsAre("c.Update", "a.Update", "b.Update"));
}

// An object made in the middle of a frame gets none of that frame's remaining phases, not even
// LateUpdate. Its Start opens the next frame.
TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesAtOnceAndJoinsTheNextFrame) {
    auto& maker = host::GameObject::Create("maker").AddComponent<Recorder>();
    bool made = false;
    maker.onUpdate = [&](Recorder&) {
        if (made) return;
        made = true;
        host::GameObject::Create("late").AddComponent<Recorder>();
    };
    step();
    EXPECT_THAT(linesOf("late"), ElementsAre("late.Awake", "late.OnEnable"));
    journal().clear();
    step();
    EXPECT_THAT(linesOf("late"), ElementsAre("late.Start", "late.FixedUpdate", "late.Update",
                                             "late.LateUpdate", "late.OnGUI"));
}

// The behaviour is disabled before its first frame, so Start is still owed. It comes after the
// second OnEnable, in the first frame the behaviour takes part in.
TEST_F(Lifecycle, DisabledBehaviourSkipsFramePhasesAndStartsWhenEnabled) {
    auto& r = host::GameObject::Create("a").AddComponent<Recorder>();
    r.setEnabled(false);
    step(2);
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    journal().clear();
    r.setEnabled(true);
    step();
    EXPECT_THAT(journal(),
                ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"));
}

// Adding a component to an inactive object runs nothing, and a frame does not change that.
// Activation then wakes it at once, without waiting for a step.
TEST_F(Lifecycle, InactiveObjectIsNotAwokenUntilActivated) {
    auto& go = host::GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    step();
    EXPECT_TRUE(journal().empty());
    go.SetActive(true);
    EXPECT_THAT(journal(), ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildren) {
    auto& parent = host::GameObject::Create("parent");
    auto& child = host::GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>();
    step();
    journal().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is kept apart from the parent's state: it stays true while
    // activeInHierarchy turns false.
    EXPECT_TRUE(child.activeSelf());
    step();
    // One line for the whole stretch: OnDisable from the parent's deactivation, and no phases from
    // the frame after it.
    EXPECT_THAT(journal(), ElementsAre("child.OnDisable"));
}

// Only the callback that threw is lost. The other object still gets its Update, and the bad one
// still gets LateUpdate in the same frame, so an exception does not disable its behaviour.
TEST_F(Lifecycle, ExceptionInACallbackIsLoggedOnceAndTheFrameGoesOn) {
    auto& bad = host::GameObject::Create("bad").AddComponent<Recorder>();
    host::GameObject::Create("good").AddComponent<Recorder>();
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    step();
    EXPECT_EQ(count("good.Update"), 1);
    EXPECT_EQ(count("good.LateUpdate"), 1);
    EXPECT_EQ(count("bad.LateUpdate"), 1);
    ASSERT_EQ(errors().size(), 1u);
    // The message is built from the exception's text, the type, the callback and the object's
    // name.
    EXPECT_EQ(errors()[0], "boom in Recorder.Update on 'bad'");
}

// The reference empties when the object is destroyed, and using it inside Update throws. The error
// ends up in the log with the callback's name, and the frame is not aborted.
TEST_F(Lifecycle, UsingAnEmptyReferenceIsCaughtAtTheCallbackBoundary) {
    auto& r = host::GameObject::Create("a").AddComponent<Recorder>();
    host::Ref<host::GameObject> gone(&host::GameObject::Create("gone"));
    host::DestroyImmediate(gone);
    EXPECT_FALSE(gone);
    r.onUpdate = [&](Recorder&) { gone->SetActive(true); };
    step();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("MissingReference"), std::string::npos);
    EXPECT_NE(errors()[0].find("Recorder.Update on 'a'"), std::string::npos);
}

TEST_F(Lifecycle, QuitCallsOnApplicationQuitOnce) {
    // This type is neither registered nor given a Reflect, which is enough for virtual callbacks
    // that are not reached by name.
    struct QuitCounter : host::Behaviour {
        int quits = 0;
        void OnApplicationQuit() override { ++quits; }
    };
    auto& q = host::GameObject::Create("q").AddComponent<QuitCounter>();
    step();
    world.quit();
    world.quit();
    EXPECT_EQ(q.quits, 1);
}

// The first frame runs at normal speed and its lines are cleared, so the counts cover only the
// three frames at scale zero. Exact equality is right for the time, since nothing may be added to
// it.
TEST_F(Lifecycle, TimeScaleZeroStopsGameTimeAndPhysicsButNotFrames) {
    host::GameObject::Create("a").AddComponent<Recorder>();
    step();
    journal().clear();
    host::Time::setTimeScale(0);
    const double before = world.time().time;
    step(3);
    EXPECT_EQ(world.time().time, before);
    EXPECT_EQ(count("a.FixedUpdate"), 0);
    EXPECT_EQ(count("a.Update"), 3);
    EXPECT_EQ(host::Time::deltaTime(), 0.0f);
    EXPECT_GT(host::Time::unscaledDeltaTime(), 0.0f);
}

TEST_F(Lifecycle, LongFrameIsCappedAndStepsPhysicsSeveralTimes) {
    host::GameObject::Create("a").AddComponent<Recorder>();
    world.frame(1.0); // capped at a third of a second
    EXPECT_NEAR(host::Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    // 0.333 / 0.02 is 16.67, so sixteen whole steps fit and the remaining 0.013 s is too short for
    // another.
    EXPECT_EQ(count("a.FixedUpdate"), 16); // 0.333 s of 0.02 s steps
}

} // namespace
} // namespace coretest
