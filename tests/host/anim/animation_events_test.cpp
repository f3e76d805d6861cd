// Clip events: a method called by name on the animated object's behaviours, once for every
// pass of the playing time over the event, however large the frame.
#include "tests/host/anim/anim_test_support.h"

namespace {
using namespace animtest;
using host::WrapMode;

class AnimationEvents : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        go = &host::GameObject::Create("Soldier");
        probe = &go->AddComponent<EventProbe>();
        anim = &player(*go);
    }
    // A 1 s clip with a footstep at `at`.
    void addWalk(WrapMode mode, float at = 0.5f, float length = 1.0f) {
        auto clip = moveClip("walk", {0, 0, 0}, {1, 0, 0}, length, mode);
        clip->AddEvent(at, "Footstep");
        anim->AddClip(clip, "walk");
    }

    host::GameObject* go = nullptr;
    EventProbe* probe = nullptr;
    host::Animation* anim = nullptr;
};

struct PassCase {
    const char* name;
    WrapMode mode;
    double frameTime;
    int frames;
    int expectedCalls;
};

class EventPasses : public AnimationEvents, public testing::WithParamInterface<PassCase> {};

TEST_P(EventPasses, OneCallPerPass) {
    const PassCase& c = GetParam();
    addWalk(c.mode);
    anim->Play("walk");
    world.frames(c.frames, c.frameTime);
    EXPECT_EQ(probe->footsteps, c.expectedCalls) << c.name;
}

// Frame times above 1/3 s are capped by the frame loop, so 0.3 s frames are the largest.
INSTANTIATE_TEST_SUITE_P(
    Animation, EventPasses,
    testing::Values(PassCase{"once small frames", WrapMode::Once, 1.0 / 60, 120, 1},
                    PassCase{"once large frames", WrapMode::Once, 0.3, 10, 1},
                    PassCase{"clamp forever after the end", WrapMode::ClampForever, 0.3, 20, 1},
                    PassCase{"loop small frames", WrapMode::Loop, 1.0 / 60, 181, 3},
                    PassCase{"loop large frames", WrapMode::Loop, 0.3, 10, 3},
                    PassCase{"ping-pong meets it both ways", WrapMode::PingPong, 0.3, 10, 3}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

TEST_F(AnimationEvents, EveryWrapWithinOneFrameCounts) {
    // A 0.1 s loop crossed three times by a 0.3 s frame: three footsteps in that frame.
    addWalk(WrapMode::Loop, 0.05f, 0.1f);
    anim->Play("walk");
    world.frame(0.3);
    EXPECT_EQ(probe->footsteps, 3);
}

TEST_F(AnimationEvents, EventsFireOnTheFrameThatPassesThem) {
    addWalk(WrapMode::Loop, 0.5f);
    anim->Play("walk");
    world.frames(29, 1.0 / 60); // 0.483 s
    EXPECT_EQ(probe->footsteps, 0);
    world.frames(2, 1.0 / 60); // 0.517 s
    EXPECT_EQ(probe->footsteps, 1);
}

TEST_F(AnimationEvents, EventAtTheStartFiresWhenPlayingStartsAndAtEachLoop) {
    addWalk(WrapMode::Loop, 0.0f);
    anim->Play("walk");
    world.frame(0.125);
    EXPECT_EQ(probe->footsteps, 1);
    world.frames(7, 0.125); // t = 1.0 exactly: the second pass begins
    EXPECT_EQ(probe->footsteps, 2);
}

TEST_F(AnimationEvents, EventAtTheEndOfAOnceClipFires) {
    addWalk(WrapMode::Once, 1.0f);
    anim->Play("walk");
    world.frames(4, 0.3);
    EXPECT_EQ(probe->footsteps, 1);
    EXPECT_FALSE(anim->IsPlaying("walk"));
}

TEST_F(AnimationEvents, ReplayingFiresAgainAndJumpsInTimeFireNothing) {
    addWalk(WrapMode::Once, 0.5f);
    anim->Play("walk");
    world.frames(5, 0.3);
    ASSERT_EQ(probe->footsteps, 1);
    anim->Play("walk");
    world.frames(5, 0.3);
    EXPECT_EQ(probe->footsteps, 2);

    anim->Play("walk");
    (*anim)["walk"]->time = 0.8f; // set past the event by a behaviour
    world.frames(2, 0.1);
    EXPECT_EQ(probe->footsteps, 2);
}

TEST_F(AnimationEvents, ArgumentReachesTheMethod) {
    auto clip = holdClip("shot", {0, 0, 0}, 1.0f, WrapMode::Once);
    clip->AddEvent(0.2f, "Hit", 2.5f);
    clip->AddEvent(0.4f, "Hit", 4); // a whole number converts to the float parameter
    anim->AddClip(clip, "shot");
    anim->Play("shot");
    world.frames(3, 0.3);
    ASSERT_EQ(probe->hits.size(), 2u);
    EXPECT_FLOAT_EQ(probe->hits[0], 2.5f);
    EXPECT_FLOAT_EQ(probe->hits[1], 4.0f);
}

TEST_F(AnimationEvents, EventWithoutReceiverIsReportedOnce) {
    auto clip = holdClip("walk", {0, 0, 0}, 0.2f, WrapMode::Loop);
    clip->AddEvent(0.1f, "Missing");
    anim->AddClip(clip, "walk");
    anim->Play("walk");
    world.frames(10, 0.1);
    EXPECT_EQ(logLinesWith("Missing of clip 'walk' has no receiver"), 1);
}

TEST_F(AnimationEvents, ReceiverThatDestroysTheObjectEndsThePass) {
    auto clip = holdClip("blast", {0, 0, 0}, 0.1f, WrapMode::Loop);
    clip->AddEvent(0.05f, "Footstep");
    clip->AddEvent(0.06f, "Vanish");
    anim->AddClip(clip, "blast");
    anim->Play("blast");
    auto handle = host::Ref<host::GameObject>(go);
    world.frame(0.3); // three passes, but the first Vanish removes the object
    EXPECT_FALSE(handle);
    world.frame(0.3);
}

TEST_F(AnimationEvents, AnimatorStatesFireTheirClipsEvents) {
    auto clip = holdClip("walk", {0, 0, 0}, 1.0f, WrapMode::Loop);
    clip->AddEvent(0.5f, "Footstep");
    auto controller = std::make_shared<host::AnimatorController>();
    controller->addState("Walk", clip);
    auto& animator = go->AddComponent<host::Animator>();
    animator.controller = controller;
    world.frames(10, 0.3);
    EXPECT_EQ(probe->footsteps, 3);
}

} // namespace
