/*
 * Checks when destroyed objects and components disappear, which callbacks they still receive and
 * what a Ref to them reads afterwards. Time moves in fixed frames of 0.02 s through the fixture's
 * step, so delays turn into frame counts, and the shared journal shows the callbacks that ran.
 */
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

class Destroy : public CoreTest {};

struct DelayPair {
    const char* name;
    float first, second;
    // For example, 0.06 s is 3 frames, so the object must survive 2 and be gone after the third. A
    // delay of 0 takes the first frame.
    int framesUntilGone; // frames of 0.02 s
};

class DestroyDelays : public Destroy, public ::testing::WithParamInterface<DelayPair> {};

TEST_P(DestroyDelays, TheEarliestScheduledDestructionWins) {
    host::Ref<host::GameObject> go(&host::GameObject::Create("a"));
    host::Destroy(go, GetParam().first);
    host::Destroy(go, GetParam().second);
    step(GetParam().framesUntilGone - 1);
    EXPECT_TRUE(go);
    step();
    EXPECT_FALSE(go);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyDelays,
                         ::testing::Values(DelayPair{"later_then_sooner", 0.2f, 0.06f, 3},
                                           DelayPair{"sooner_then_later", 0.06f, 0.2f, 3},
                                           DelayPair{"now_after_delay", 0.2f, 0, 1},
                                           DelayPair{"delay_after_now", 0, 0.2f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Destroy, TakesEffectAtTheEndOfTheFrameAndRefsEmpty) {
    auto& victim = host::GameObject::Create("victim").AddComponent<Recorder>();
    host::Ref<Recorder> ref(&victim);
    auto& killer = host::GameObject::Create("killer").AddComponent<Recorder>();
    // This first frame gets both objects past their start-up callbacks, so the cleared journal
    // holds the destruction frame alone.
    step();
    journal().clear();
    killer.onUpdate = [&](Recorder&) {
        if (ref) host::Destroy(&ref->gameObject());
    };
    step();
    // Already gone for everyone after the call, but its object lives to the end of the frame.
    EXPECT_FALSE(ref);
    EXPECT_EQ(count("victim.OnDestroy"), 1);
    // Destroyed during Update, the victim gets no LateUpdate in that same frame.
    EXPECT_EQ(count("victim.LateUpdate"), 0);
    EXPECT_THROW(ref->Ping(), host::MissingReference);
}

TEST_F(Destroy, ChildrenGoWithTheirParent) {
    auto& parent = host::GameObject::Create("parent");
    auto& child = host::GameObject::Create("child");
    child.AddComponent<Recorder>();
    child.transform().SetParent(&parent.transform());
    host::Ref<host::GameObject> childRef(&child);
    host::Destroy(&parent);
    step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(count("child.OnDisable"), 1);
    EXPECT_EQ(count("child.OnDestroy"), 1);
}

TEST_F(Destroy, ComponentAloneLeavesItsObject) {
    auto& go = host::GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    host::Ref<Recorder> ref(&r);
    host::Destroy(&r);
    step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(go.GetComponent<Recorder>());
    EXPECT_TRUE(host::GameObject::Find("a"));
}

TEST_F(Destroy, DelayCountsScaledTime) {
    host::Ref<host::GameObject> go(&host::GameObject::Create("a"));
    host::Destroy(go, 0.1f);
    host::Time::setTimeScale(0);
    // 20 frames would be 0.4 s at normal speed, but at scale 0 none of it counts towards the 0.1 s
    // delay. The 6 frames after the scale is restored give 0.12 s, which is enough.
    step(20);
    EXPECT_TRUE(go);
    host::Time::setTimeScale(1);
    step(6);
    EXPECT_FALSE(go);
}

TEST_F(Destroy, StaleReferenceNeverReachesAReusedSlot) {
    host::Ref<host::GameObject> old(&host::GameObject::Create("old"));
    host::DestroyImmediate(old);
    step();
    // Creating many objects gives the freed slot a chance to be taken again; old must stay empty
    // even then.
    for (int i = 0; i < 50; ++i)
        host::GameObject::Create("new");
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
}

TEST_F(Destroy, DestroyingTwiceOrInOnDestroyIsHarmless) {
    struct SelfDestroyer : host::Behaviour {
        // Runs while the object is already being destroyed, so this is a request from inside its
        // own removal.
        void OnDestroy() override { host::Destroy(&gameObject()); }
    };
    auto& go = host::GameObject::Create("a");
    go.AddComponent<SelfDestroyer>();
    host::Destroy(&go);
    host::Destroy(&go);
    step(2);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(world.objectCount(), 0u);
}

} // namespace
} // namespace coretest
