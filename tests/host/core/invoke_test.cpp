/*
 * Checks the delayed calls a behaviour asks for by method name with Invoke and InvokeRepeating.
 * They are timed by game time and run in a step of the frame between Update and LateUpdate, sorted
 * by due time and then by the order they were made. The tests ask for calls, advance the world by
 * frames and read the journal to see what fired. Other cases cover cancelling, disabled and
 * destroyed owners, and calls made from within a call. Methods are reached by name, so the helper
 * behaviours register theirs in Reflect.
 */
#include <functional>

#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

// Asks for itself again from inside its own call, with no delay, so the number of calls equals the
// number of invoke steps it has lived through.
struct Chain : host::Behaviour {
    static constexpr const char* typeName = "Chain";
    static void Reflect(host::TypeBuilder<Chain>& t) { t.method("Again", &Chain::Again); }
    int calls = 0;
    void Again() {
        ++calls;
        Invoke("Again", 0); // would loop forever if it ran in the same step
    }
};

class Invokes : public CoreTest {
protected:
    Recorder& make(const char* name = "r") { return host::GameObject::Create(name).AddComponent<Recorder>(); }
    int pings(const char* name = "r") { return count(std::string(name) + ".Ping"); }
};

struct DelayCase {
    const char* name;
    float delay;
    int framesBefore; // frames of 0.02 s that pass without the call
};

class InvokeDelay : public Invokes, public ::testing::WithParamInterface<DelayCase> {};

// The call must still be pending after framesBefore frames and fire in the next one. For a delay
// of 0.1 s, four frames reach 0.08 s and the fifth reaches 0.1 s. The ten extra frames show that a
// plain Invoke does not repeat.
TEST_P(InvokeDelay, FiresOnceWhenItsGameTimeHasPassed) {
    auto& r = make();
    step();
    r.Invoke("Ping", GetParam().delay);
    step(GetParam().framesBefore);
    EXPECT_EQ(pings(), 0);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    step();
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r.IsInvoking("Ping"));
    step(10);
    EXPECT_EQ(pings(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeDelay,
                         ::testing::Values(DelayCase{"zero_delay_fires_in_the_next_frame", 0, 0},
                                           DelayCase{"one_frame", 0.02f, 0},
                                           DelayCase{"tenth_of_a_second", 0.1f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The call is made in Update, ahead of the frame's invoke step, so it need not wait for the next
// frame. The expected list also pins the place of that step, before LateUpdate.
TEST_F(Invokes, ZeroDelayFromUpdateRunsInTheSameFramesInvokeStep) {
    auto& r = make();
    step();
    bool asked = false;
    r.onUpdate = [&](Recorder& self) {
        // The flag limits this to one request; otherwise each later Update would ask again.
        if (!asked) self.Invoke("Ping", 0), asked = true;
    };
    journal().clear();
    step();
    EXPECT_THAT(linesOf("r."), ElementsAre("r.FixedUpdate", "r.Update", "r.Ping", "r.LateUpdate", "r.OnGUI"));
}

// A hundred frames at scale zero add no game time, so the first call is still a full 0.1 s away
// afterwards. Six normal frames then reach 0.12 s, past the call at 0.1 but short of the one at
// 0.2.
TEST_F(Invokes, StandStillWhileTheTimeScaleIsZero) {
    auto& r = make();
    r.InvokeRepeating("Ping", 0.1f, 0.1f);
    host::Time::setTimeScale(0);
    step(100);
    EXPECT_EQ(pings(), 0);
    host::Time::setTimeScale(1);
    step(6);
    EXPECT_EQ(pings(), 1);
}

// A repeating call runs once for each due time passed, not once per frame. The 0.3 s frame stays
// below the cap of a third of a second, so it counts in full and covers seven due times; the next
// 0.05 s adds the one at 0.35.
TEST_F(Invokes, RepeatingCatchesUpAfterALongFrame) {
    auto& r = make();
    r.InvokeRepeating("Ping", 0, 0.05f);
    world.frame(0.3); // due at 0, .05, ... .3
    EXPECT_EQ(pings(), 7);
    world.frame(0.05);
    EXPECT_EQ(pings(), 8);
}

TEST_F(Invokes, CancelByNameStopsOnlyThatName) {
    auto& r = make();
    r.InvokeRepeating("Ping", 0.02f, 0.02f);
    r.Invoke("Say", 0.1f);
    r.CancelInvoke("Ping");
    EXPECT_FALSE(r.IsInvoking("Ping"));
    // Without a name the question covers every pending call of the behaviour, and "Say" is still
    // waiting.
    EXPECT_TRUE(r.IsInvoking());
    step(10);
    EXPECT_EQ(pings(), 0);
    EXPECT_EQ(count("r.Say "), 1);
    r.InvokeRepeating("Ping", 0.02f, 0.02f);
    // Without a name, cancelling drops all pending calls of the behaviour, here the repeating one
    // just made.
    r.CancelInvoke();
    step(5);
    EXPECT_EQ(pings(), 0);
}

// Disabling stops the frame callbacks but not pending calls. The call is due at 0.04 s and the
// three frames reach 0.06 s.
TEST_F(Invokes, StillFireWhileTheBehaviourIsDisabled) {
    auto& r = make();
    r.Invoke("Ping", 0.04f);
    r.setEnabled(false);
    step(3);
    EXPECT_EQ(pings(), 1);
}

TEST_F(Invokes, NeverFireAfterTheOwnerIsDestroyed) {
    auto& r = make();
    r.InvokeRepeating("Ping", 0.02f, 0.02f);
    step(2);
    host::Destroy(&r.gameObject());
    step(); // the object lives to the end of this frame
    // Counted after the frame of the destruction, because the object may still fire during it.
    // From here on the count must stand still.
    const int before = pings();
    step(10);
    EXPECT_EQ(pings(), before);
    // The repeating entry has to be removed as well, not merely skipped each time it comes due.
    EXPECT_EQ(world.pendingInvokeCount(), 0u);
}

// Two frames but one error: the call is dropped after the failed look-up and not tried again.
TEST_F(Invokes, UnknownMethodIsReportedOnceAndNothingRuns) {
    auto& r = make();
    r.Invoke("NoSuchMethod", 0);
    step(2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("NoSuchMethod"), std::string::npos);
}

// The new call is due at once, yet it has to wait for the next frame's invoke step. Two frames
// therefore give exactly two calls.
TEST_F(Invokes, CallsMadeWhileTheyRunDoNotRunInTheSameStep) {
    auto& r = make();
    step();
    host::TypeRegistry::instance().add<Chain>();
    auto& c = r.gameObject().AddComponent<Chain>();
    c.Invoke("Again", 0);
    step();
    EXPECT_EQ(c.calls, 1);
    step();
    EXPECT_EQ(c.calls, 2);
}

// Cancels the pending "Ping" calls of another behaviour when it is called.
struct Canceller : host::Behaviour {
    static constexpr const char* typeName = "Canceller";
    static void Reflect(host::TypeBuilder<Canceller>& t) { t.method("Cancel", &Canceller::Cancel); }
    host::Ref<Recorder> target;
    void Cancel() {
        // Logs a bare "cancel" so that the order test can see when this ran among the pings.
        note("cancel");
        if (target) target->CancelInvoke("Ping");
    }
};

struct OrderCase {
    const char* name;
    std::function<void(Recorder& a, Recorder& b, Canceller& x)> schedule; // at 0.02 s of game time
    std::vector<std::string> expected; // the calls of the next 0.02 s frame, in order
};

class InvokeOrder : public Invokes, public ::testing::WithParamInterface<OrderCase> {};

// The schedule is set up between two frames, so all its due times are measured from the same
// moment, 0.02 s. The following frame runs what falls due up to 0.04 s.
TEST_P(InvokeOrder, CallsOfOneFrameRunByDueTimeThenByCreation) {
    host::TypeRegistry::instance().add<Canceller>();
    auto& a = make("a");
    auto& b = make("b");
    auto& x = host::GameObject::Create("x").AddComponent<Canceller>();
    // Only b is the target, so a's calls must survive a cancellation.
    x.target = &b;
    step();
    GetParam().schedule(a, b, x);
    journal().clear();
    step();
    std::vector<std::string> calls;
    // The journal also holds the frame phases of both recorders; only the invoked calls are kept
    // for comparison.
    for (const auto& line : journal())
        if (line.find(".Ping") != std::string::npos || line == "cancel") calls.push_back(line);
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeOrder,
                         ::testing::Values(OrderCase{"earlier_due_first_whatever_the_order_made",
                                                     [](Recorder& a, Recorder& b, Canceller&) {
                                                         // Due at .035 and .025, so b runs first although it
                                                         // was asked for second.
                                                         a.Invoke("Ping", 0.015f);
                                                         b.Invoke("Ping", 0.005f);
                                                     },
                                                     {"b.Ping", "a.Ping"}},
                                           OrderCase{"equal_due_in_the_order_made",
                                                     [](Recorder& a, Recorder& b, Canceller&) {
                                                         // Both are due at .030, and b was asked for first.
                                                         // The objects were made in the opposite order, so
                                                         // sorting by owner would fail here.
                                                         b.Invoke("Ping", 0.01f);
                                                         a.Invoke("Ping", 0.01f);
                                                     },
                                                     {"b.Ping", "a.Ping"}},
                                           OrderCase{"a_repeating_call_catching_up_interleaves",
                                                     [](Recorder& a, Recorder& b, Canceller&) {
                                                         // The repeats are not run as one block: a fires at
                                                         // .025 and .030, b at .032, then a again at .035 and
                                                         // .040. The last one falls on the end of the frame
                                                         // and still counts.
                                                         a.InvokeRepeating("Ping", 0.005f,
                                                                           0.005f); // .025 .030 .035 .040
                                                         b.Invoke("Ping", 0.012f);  // .032
                                                     },
                                                     {"a.Ping", "a.Ping", "b.Ping", "a.Ping", "a.Ping"}},
                                           OrderCase{"cancelled_by_an_earlier_call_of_the_same_frame",
                                                     [](Recorder& a, Recorder& b, Canceller& x) {
                                                         // The cancellation runs at .025, before b's first
                                                         // call at .030, so b's calls must go although they
                                                         // were due in this same frame. The call of a at .035
                                                         // is not affected.
                                                         x.Invoke("Cancel", 0.005f);
                                                         b.InvokeRepeating("Ping", 0.01f, 0.002f);
                                                         a.Invoke("Ping", 0.015f);
                                                     },
                                                     {"cancel", "a.Ping"}},
                                           OrderCase{"every_frame_repeating_calls_once_each",
                                                     [](Recorder& a, Recorder& b, Canceller&) {
                                                         // An interval of zero means once per frame. Catching
                                                         // up by adding the interval would never get past the
                                                         // current time.
                                                         a.InvokeRepeating("Ping", 0, 0);
                                                         b.InvokeRepeating("Ping", 0, 0);
                                                     },
                                                     {"a.Ping", "b.Ping"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Object i is due at 0.02 * (50 - i) seconds: r49 in the first frame, r0 at one second in the
// fiftieth. Due order is thus the reverse of creation order.
TEST_F(Invokes, ManyPendingCallsFireEachAtItsTime) {
    // Calls spread over a second with a few due per frame; the pending ones are kept apart
    // from the due ones, so each fires exactly once at its own frame.
    std::vector<Recorder*> rs;
    for (int i = 0; i < 50; ++i) {
        auto& r = make(("r" + std::to_string(i)).c_str());
        r.Invoke("Ping", 0.02f * float(50 - i)); // the last made fires first
        rs.push_back(&r);
    }
    for (int frame = 1; frame <= 50; ++frame) {
        step();
        const int expectedFired = frame;
        int fired = 0;
        for (int i = 0; i < 50; ++i)
            fired += count("r" + std::to_string(i) + ".Ping");
        // The total says that one more call has fired per frame; the check below says that it was
        // the right one, for example r49 after frame 1. The assertion ends the test at the first
        // wrong frame.
        ASSERT_EQ(fired, expectedFired) << "after frame " << frame;
        EXPECT_EQ(count("r" + std::to_string(50 - frame) + ".Ping"), 1);
    }
    EXPECT_EQ(world.pendingInvokeCount(), 0u);
}

} // namespace
} // namespace coretest
