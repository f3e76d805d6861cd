/*
 * Checks how coroutine sequences started on a behaviour are run by the world's frames: where they
 * suspend, at which point of a frame they resume and what ends them. The small coroutines at the
 * top write lines into a shared journal with note(), and the tests advance the world with step()
 * and read the journal back through journal(), linesOf() or count(). Tests that use owner() begin
 * with an empty journal, so the exact-order checks see nothing from before the sequence started.
 */
#include "host/scene/scene_list.h"
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// The tag is taken by value because a coroutine keeps its own copy of its parameters across a
// suspension. A reference to the caller's temporary string would dangle by the time "end" is
// written.
host::Sequence waitSeconds(std::string tag, double seconds) {
    note(tag + " begin");
    co_await host::WaitForSeconds{seconds};
    note(tag + " end");
}

// A wait also follows the last "frame" line, so with frames = 2 the "done" line appears at the
// second resume.
host::Sequence waitFrames(std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        note(tag + " frame " + std::to_string(host::Time::frameCount()));
        co_await host::NextFrame{};
    }
    note(tag + " done");
}

host::Sequence inner(std::string tag) {
    note(tag + " inner begin");
    co_await host::WaitForSeconds{0.1};
    note(tag + " inner end");
}

host::Sequence outer(std::string tag) {
    note(tag + " outer begin");
    // The inner sequence runs up to its own wait before control returns here, and the outer one
    // resumes when the inner has finished.
    co_await inner(tag);
    note(tag + " outer end");
}

host::Sequence waitPhases() {
    co_await host::WaitForFixedUpdate{};
    note("after physics step");
    co_await host::WaitForEndOfFrame{};
    note("end of frame");
}

class Sequences : public CoreTest {
protected:
    // The step gets the recorder's start-up callbacks out of the way before the journal is
    // cleared. Without it they would mix with the lines that tests compare in exact order.
    Recorder& owner(const char* name = "r") {
        auto& r = host::GameObject::Create(name).AddComponent<Recorder>();
        step();
        journal().clear();
        return r;
    }
};

TEST_F(Sequences, RunAtOnceToTheFirstWaitThenResumeWhenTimeHasPassed) {
    auto& r = owner();
    r.StartCoroutine(waitSeconds("s", 0.1));
    EXPECT_THAT(journal(), ElementsAre("s begin"));
    // Four steps fall short of 0.1 s and the fifth reaches it, so the pair of checks pins the
    // resume to one frame.
    step(4);
    EXPECT_EQ(count("s end"), 0);
    step();
    EXPECT_EQ(count("s end"), 1);
    EXPECT_EQ(world.liveSequenceCount(), 0u);
}

TEST_F(Sequences, NextFrameResumesOncePerFrameAfterUpdate) {
    auto& r = owner();
    // Read before the start, since the sequence writes its first line inside StartCoroutine with
    // this same frame number.
    const long first = host::Time::frameCount();
    r.StartCoroutine(waitFrames("f", 2));
    step();
    EXPECT_THAT(linesOf("f"),
                ElementsAre("f frame " + std::to_string(first), "f frame " + std::to_string(first + 1)));
    auto all = linesOf("");
    auto update = std::find(all.begin(), all.end(), "r.Update");
    auto resumed = std::find(all.begin(), all.end(), "f frame " + std::to_string(first + 1));
    // Journal position stands for time within the frame. If the Update line were missing, `update`
    // would be the end iterator and this check would fail as well.
    EXPECT_LT(update, resumed);
    step();
    EXPECT_EQ(count("f done"), 1);
}

TEST_F(Sequences, PhysicsStepAndEndOfFrameWaitsResumeAtTheirPlaceInTheFrame) {
    auto& r = owner();
    r.StartCoroutine(waitPhases());
    step();
    EXPECT_THAT(journal(), ElementsAre("r.FixedUpdate", "after physics step", "r.Update", "r.LateUpdate",
                                       "r.OnGUI", "end of frame"));
}

TEST_F(Sequences, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    auto& r = owner();
    r.StartCoroutine(outer("n"));
    step(5);
    EXPECT_THAT(linesOf("n"), ElementsAre("n outer begin", "n inner begin", "n inner end", "n outer end"));
}

TEST_F(Sequences, WaitUntilResumesInTheFirstFrameThePredicateHolds) {
    auto& r = owner();
    bool open = false;
    struct Gate {
        static host::Sequence run(bool* open) {
            // The lambda copies the pointer, not the bool, so each evaluation sees the test's
            // current value of `open`.
            co_await host::WaitUntil{[open] { return *open; }};
            note("gate passed");
        }
    };
    r.StartCoroutine(Gate::run(&open));
    step(3);
    EXPECT_EQ(count("gate passed"), 0);
    open = true;
    step();
    EXPECT_EQ(count("gate passed"), 1);
}

struct EndCase {
    const char* name;
    // Runs right after the start, while the sequence is suspended in its wait.
    std::function<void(host::World&, Recorder&)> end;
};

class SequenceEnd : public Sequences, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SequenceEnd, StopsTheSequenceOfTheOwner) {
    auto& r = owner();
    r.StartCoroutine(waitSeconds("s", 0.1));
    GetParam().end(world, r);
    // Twice the five steps the wait needs, so a sequence that had survived would have written its
    // end line.
    step(10);
    EXPECT_EQ(count("s end"), 0);
    EXPECT_EQ(world.liveSequenceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceEnd,
    ::testing::Values(
        EndCase{"deactivation", [](host::World&, Recorder& r) { r.gameObject().SetActive(false); }},
        EndCase{"destruction", [](host::World&, Recorder& r) { host::Destroy(&r.gameObject()); }},
        EndCase{"scene_load",
                [](host::World& w, Recorder&) {
                    // The comma expression unloads the scene and then yields true as the loader's
                    // result. No new scene is built, as only the end of the old one matters here.
                    w.setSceneLoader(
                        [](host::World& w2, const host::SceneRequest&) { return w2.unloadScene(), true; });
                    host::SceneManager::LoadScene(0);
                }},
        EndCase{"stop_all", [](host::World&, Recorder& r) { r.StopAllCoroutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, DisablingTheBehaviourDoesNotStopItsSequence) {
    auto& r = owner();
    r.StartCoroutine(waitSeconds("s", 0.04));
    // Disabling the component leaves its object active. Deactivating the object is what ends a
    // sequence, as the "deactivation" case shows.
    r.setEnabled(false);
    step(3);
    EXPECT_EQ(count("s end"), 1);
}

TEST_F(Sequences, StopByHandleLeavesTheOthersRunning) {
    auto& r = owner();
    auto a = r.StartCoroutine(waitSeconds("a", 0.04));
    r.StartCoroutine(waitSeconds("b", 0.04));
    r.StopCoroutine(a);
    step(3);
    EXPECT_EQ(count("a end"), 0);
    EXPECT_EQ(count("b end"), 1);
}

class Flyer : public host::Behaviour {
public:
    static constexpr const char* typeName = "Flyer";
    // The string given here is the name that the by-name calls of StartCoroutine and StopCoroutine
    // use below.
    static void Reflect(host::TypeBuilder<Flyer>& t) { t.method("Fly", &Flyer::Fly); }
    host::Sequence Fly(float seconds) {
        // Hundredths keep the journal line short and exact: 0.06 gives "fly 6".
        note("fly " + std::to_string(int(seconds * 100)));
        co_await host::WaitForSeconds{seconds};
        note("landed");
    }
};

TEST_F(Sequences, StartedByMethodNameWithAnArgumentAndStoppedByName) {
    host::TypeRegistry::instance().add<Flyer>();
    auto& f = host::GameObject::Create("f").AddComponent<Flyer>();
    f.StartCoroutine("Fly", host::Value(0.06f));
    EXPECT_THAT(journal(), ElementsAre("fly 6"));
    step(4);
    EXPECT_EQ(count("landed"), 1);
    // The second run is stopped before any step, so the count stays at the 1 left by the first
    // run.
    f.StartCoroutine("Fly", host::Value(0.06f));
    f.StopCoroutine("Fly");
    step(4);
    EXPECT_EQ(count("landed"), 1);
}

TEST_F(Sequences, StandStillWhileTheTimeScaleIsZero) {
    auto& r = owner();
    r.StartCoroutine(waitSeconds("s", 0.05));
    host::Time::setTimeScale(0);
    // The wait is measured in scaled time, so even fifty steps use up none of its 0.05 s.
    step(50);
    EXPECT_EQ(count("s end"), 0);
    host::Time::setTimeScale(1);
    step(3);
    EXPECT_EQ(count("s end"), 1);
}

} // namespace
} // namespace coretest
