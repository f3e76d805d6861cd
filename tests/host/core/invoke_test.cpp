#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;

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

TEST_F(Invokes, ZeroDelayFromUpdateRunsInTheSameFramesInvokeStep) {
    auto& r = make();
    step();
    bool asked = false;
    r.onUpdate = [&](Recorder& self) {
        if (!asked) self.Invoke("Ping", 0), asked = true;
    };
    journal().clear();
    step();
    EXPECT_THAT(linesOf("r."), ElementsAre("r.FixedUpdate", "r.Update", "r.Ping", "r.LateUpdate", "r.OnGUI"));
}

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
    EXPECT_TRUE(r.IsInvoking());
    step(10);
    EXPECT_EQ(pings(), 0);
    EXPECT_EQ(count("r.Say "), 1);
    r.InvokeRepeating("Ping", 0.02f, 0.02f);
    r.CancelInvoke();
    step(5);
    EXPECT_EQ(pings(), 0);
}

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
    const int before = pings();
    step(10);
    EXPECT_EQ(pings(), before);
    EXPECT_EQ(world.pendingInvokeCount(), 0u);
}

TEST_F(Invokes, UnknownMethodIsReportedOnceAndNothingRuns) {
    auto& r = make();
    r.Invoke("NoSuchMethod", 0);
    step(2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("NoSuchMethod"), std::string::npos);
}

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

} // namespace
} // namespace coretest
