/*
 * Checks the clip player by stepping a world through frames and reading back the object's
 * position, the state weights and the state clocks. The usual path is to add clips, look a state
 * up by name to set its layer, speed or weight, start it with Play, Blend or CrossFade, advance
 * time and compare. Clips that move show how far a clock has run, while clips that hold one pose
 * show how weights and layers are mixed. The last test takes its objects and clips from scene JSON
 * and content instead.
 */
#include "host/anim/animation.h"

#include <functional>

#include "host/scene/scene_loader.h"
#include "tests/host/anim/anim_test_support.h"

namespace {
using namespace animtest;
using host::PlayMode;
using host::Vector3;
using host::WrapMode;

class AnimationPlayer : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        go = &host::GameObject::Create("Soldier");
        anim = &player(*go);
    }
    Vector3 position() const { return go->transform().localPosition(); }

    // Neither pointer owns its target. The world can destroy the object while the fixture still
    // holds both addresses, so a test that does this must not use them afterwards.
    host::GameObject* go = nullptr;
    host::Animation* anim = nullptr;
};

// Ending has three effects that must stay in step: the final pose is written, the state is
// disabled and its clock goes back to 0. The rewind must not show in the pose.
TEST_F(AnimationPlayer, OnceStopsAtItsEndAndLeavesTheLastPose) {
    anim->AddClip(moveClip("Reload", {0, 0, 0}, {0, 0, 2}, 0.5f, WrapMode::Once), "Reload");
    ASSERT_TRUE(anim->Play("Reload"));
    run(0.25);
    EXPECT_TRUE(anim->IsPlaying("Reload"));
    EXPECT_TRUE(anim->isPlaying());
    // The clip covers 2 units in 0.5 s, so 0.25 s gives z = 1. At 4 units per second, the
    // tolerance of 0.05 allows the clock to be off by about 0.0125 s.
    expectNear(position(), {0, 0, 1}, 0.05f);

    run(0.3);
    EXPECT_FALSE(anim->IsPlaying("Reload"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE((*anim)["Reload"]->enabled);
    EXPECT_EQ((*anim)["Reload"]->time, 0.0f);
    expectNear(position(), {0, 0, 2}); // sampled at exactly its length, not past it

    // Nothing samples a stopped clip: the object can be moved away and stays there.
    go->transform().setLocalPosition({5, 0, 0});
    run(0.1);
    expectNear(position(), {5, 0, 0});
}

TEST_F(AnimationPlayer, OnceEndsOnTheFrameItsLengthIsReached) {
    // A 0.1 s clip at 1/60 s per frame: six frames, the sixth reaching the end.
    anim->AddClip(moveClip("Fire", {0, 0, 0}, {1, 0, 0}, 0.1f, WrapMode::Once), "Fire");
    anim->Play("Fire");
    int frames = 0;
    // The cap of 100 frames ends the loop if the clip never stops, so the test fails on its count
    // instead of hanging.
    while (anim->IsPlaying("Fire") && frames < 100) {
        world.frame(frame60);
        ++frames;
    }
    // Seven frames pass as well, because adding 1/60 six times in floating point may land just
    // below 0.1.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
}

TEST_F(AnimationPlayer, ClampForeverHoldsTheLastPoseAndKeepsPlaying) {
    anim->AddClip(moveClip("Daying_on_back", {0, 0, 0}, {0, -1, 0}, 0.5f, WrapMode::ClampForever),
                  "Daying_on_back");
    anim->Play("Daying_on_back");
    run(2.0);
    EXPECT_TRUE(anim->IsPlaying("Daying_on_back"));
    // 2.0 s of a 0.5 s clip is about 4 lengths. The normalized time goes on counting past 1 while
    // the pose stays clamped.
    EXPECT_GT((*anim)["Daying_on_back"]->normalizedTime(), 3.0f);
    expectNear(position(), {0, -1, 0});
    // It keeps writing its pose.
    go->transform().setLocalPosition({9, 9, 9});
    world.frame(frame60);
    expectNear(position(), {0, -1, 0});
}

struct WrapCase {
    const char* name;
    WrapMode mode;
    double seconds;  // played for
    float expectedX; // the clip runs x from 0 to 1 over 1 s
};

// Adds a parameter to the player fixture, so every row of the table runs as its own test with a
// new object.
class WrapModes : public AnimationPlayer, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, SamplePastTheEnd) {
    const WrapCase& c = GetParam();
    anim->AddClip(moveClip("move", {0, 0, 0}, {1, 0, 0}, 1.0f, c.mode), "move");
    anim->Play("move");
    // Adding 0.5 before the cast rounds to the nearest whole frame: 1.25 * 20 + 0.5 = 25.5 becomes
    // 25 frames of 0.05 s, which is 1.25 s.
    world.frames(int(c.seconds * 20 + 0.5), 0.05);
    EXPECT_NEAR(position().x, c.expectedX, 1e-3f) << c.name;
}

// On a 1 s clip, Loop keeps the fraction, so 2.5 gives 0.5. PingPong runs backwards on every
// second pass: 1.25 gives 2 - 1.25 = 0.75, and 2.25 is on a forward pass again at 0.25. Once has
// stopped by 1.5 s and ClampForever has not, yet both leave x at 1.
INSTANTIATE_TEST_SUITE_P(Animation, WrapModes,
                         testing::Values(WrapCase{"loop", WrapMode::Loop, 1.25, 0.25f},
                                         WrapCase{"loop twice", WrapMode::Loop, 2.5, 0.5f},
                                         WrapCase{"ping-pong back leg", WrapMode::PingPong, 1.25, 0.75f},
                                         WrapCase{"ping-pong forward again", WrapMode::PingPong, 2.25, 0.25f},
                                         WrapCase{"clamp forever", WrapMode::ClampForever, 1.5, 1.0f},
                                         WrapCase{"once", WrapMode::Once, 1.5, 1.0f}),
                         [](const auto& info) {
                             // GoogleTest wants unique test names made of letters, digits and
                             // underscores, so "ping-pong back leg" becomes "ping_pong_back_leg".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return n;
                         });

// The clip lasts 0.5 s, so still playing after 1 s proves that it loops. The state's mode is then
// changed in mid-play and takes effect without another Play call.
TEST_F(AnimationPlayer, WrapModeFallsBackFromStateToClipToPlayer) {
    anim->wrapMode = WrapMode::Loop;
    anim->AddClip(moveClip("idle", {0, 0, 0}, {1, 0, 0}, 0.5f, WrapMode::Default), "idle");
    anim->Play("idle");
    run(1.0);
    EXPECT_TRUE(anim->IsPlaying("idle")) << "the player's Loop applies to a clip that says Default";

    (*anim)["idle"]->wrapMode = WrapMode::Once;
    run(1.0);
    EXPECT_FALSE(anim->IsPlaying("idle")) << "the state's own mode wins";
}

TEST_F(AnimationPlayer, HigherLayerOverridesLowerOneAndLowerShowsAgainWhenItStops) {
    anim->AddClip(holdClip("walk", {1, 0, 0}), "walk");
    // Start and end are the same point, which gives a fixed pose that still ends after 0.5 s.
    anim->AddClip(moveClip("Daying_on_back", {0, 5, 0}, {0, 5, 0}, 0.5f, WrapMode::Once), "Daying_on_back");
    (*anim)["walk"]->layer = -1;
    (*anim)["Daying_on_back"]->layer = 4;
    anim->Play("walk");
    run(0.1);
    expectNear(position(), {1, 0, 0});

    anim->Play("Daying_on_back");
    EXPECT_TRUE(anim->IsPlaying("walk")) << "Play stops only its own layer";
    run(0.2);
    expectNear(position(), {0, 5, 0});

    // 0.2 + 0.5 = 0.7 s is past the upper clip's 0.5 s. The lower state was never stopped, so its
    // pose returns without a new Play.
    run(0.5); // the upper clip has ended
    EXPECT_FALSE(anim->IsPlaying("Daying_on_back"));
    expectNear(position(), {1, 0, 0});
}

TEST_F(AnimationPlayer, LighterHigherLayerLetsTheLowerOneShowThrough) {
    anim->AddClip(holdClip("run", {0, 0, 0}), "run");
    anim->AddClip(holdClip("lean", {2, 0, 0}), "lean");
    (*anim)["lean"]->layer = 1;
    anim->Play("run");
    anim->Play("lean");
    (*anim)["lean"]->weight = 0.25f;
    run(0.1);
    // Across layers the upper weight is a share and the remainder goes to the layer below: 0.25 *
    // 2 + 0.75 * 0 = 0.5.
    expectNear(position(), {0.5f, 0, 0});
}

// Within one layer the weights are relative and the pose is their weighted mean: (1 * 0 + 1 * 4) /
// 2 = 2, and with walk at 3, (3 * 0 + 1 * 4) / 4 = 1.
TEST_F(AnimationPlayer, WeightsBlendWithinALayer) {
    anim->AddClip(holdClip("walk", {0, 0, 0}), "walk");
    anim->AddClip(holdClip("run", {0, 0, 4}), "run");
    anim->Play("walk");
    anim->Blend("run", 1.0f, 0); // both at weight 1
    run(0.1);
    expectNear(position(), {0, 0, 2});

    (*anim)["walk"]->weight = 3;
    run(0.05);
    expectNear(position(), {0, 0, 1});
}

TEST_F(AnimationPlayer, BlendFadesOneStateAndLeavesTheOthers) {
    anim->AddClip(holdClip("walk", {0, 0, 0}), "walk");
    anim->AddClip(holdClip("limp", {0, 0, 2}), "limp");
    anim->Play("walk");
    anim->Blend("limp", 1.0f, 0.5f);
    // 5 frames of 0.05 s are 0.25 s, half of the 0.5 s fade, so the weight is 0.5 and z is 2 * 0.5
    // / 1.5.
    world.frames(5, 0.05);
    EXPECT_NEAR((*anim)["limp"]->weight, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ((*anim)["walk"]->weight, 1.0f);
    expectNear(position(), {0, 0, 2.0f / 3.0f}); // weights 1 and 0.5

    anim->Blend("limp", 0.0f, 0.1f);
    // 0.2 s is twice the fade time, so this also checks that the weight stops at 0 and does not go
    // negative.
    world.frames(4, 0.05);
    EXPECT_EQ((*anim)["limp"]->weight, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("limp")) << "Blend never stops a state";
    expectNear(position(), {0, 0, 0});
}

TEST_F(AnimationPlayer, RotationsBlendAlongTheShortArc) {
    auto turn = [](const char* name, float yaw) {
        auto clip = std::make_shared<host::AnimationClip>(name);
        clip->wrapMode = WrapMode::Loop;
        host::AnimationCurve c(host::CurveProperty::LocalRotation);
        // Both keys hold the same rotation, so whatever angle comes out below is due to the blend
        // and not to the clip's own motion.
        c.key(0, host::Quaternion::Euler(0, yaw, 0)).key(1, host::Quaternion::Euler(0, yaw, 0));
        clip->SetCurve("", c);
        return clip;
    };
    anim->AddClip(turn("left", -170), "left");
    anim->AddClip(turn("right", 170), "right");
    anim->Play("left");
    anim->Blend("right", 1, 0);
    run(0.05);
    // Halfway between -170 and 170 the short way is 180, not 0.
    EXPECT_NEAR(go->transform().localEulerAngles().y, 180.0f, 0.5f);
}

TEST_F(AnimationPlayer, CrossFadeReachesFullWeightAfterItsTimeAndStopsTheOthers) {
    anim->AddClip(holdClip("idle", {0, 0, 0}), "idle");
    anim->AddClip(holdClip("walk", {3, 0, 0}), "walk");
    anim->AddClip(holdClip("aim", {0, 0, 0}), "aim");
    (*anim)["aim"]->layer = 1;
    anim->Play("idle");
    anim->Play("aim");
    (*anim)["aim"]->weight = 0.0001f; // on its own layer, too light to move the pose
    run(0.1);

    // The new state starts at weight 0 and rises while the others on its layer fall. The default
    // mode leaves other layers alone, which is why "aim" sits on layer 1.
    anim->CrossFade("walk", 0.3f);
    EXPECT_EQ((*anim)["walk"]->weight, 0.0f);
    world.frames(9, frame60); // 0.15 s: halfway
    EXPECT_NEAR((*anim)["walk"]->weight, 0.5f, 1e-3f);
    EXPECT_NEAR((*anim)["idle"]->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(position().x, 1.5f, 0.01f);
    EXPECT_TRUE(anim->IsPlaying("idle"));

    world.frames(9, frame60); // 0.3 s
    EXPECT_FLOAT_EQ((*anim)["walk"]->weight, 1.0f);
    EXPECT_FALSE(anim->IsPlaying("idle")) << "faded out to 0, so stopped";
    EXPECT_TRUE(anim->IsPlaying("aim")) << "another layer is left alone";
    // One frame beyond the fade shows that the weight stays at 1 and does not keep growing.
    world.frame(frame60);
    EXPECT_FLOAT_EQ((*anim)["walk"]->weight, 1.0f);
    expectNear(position(), {3, 0, 0});
}

TEST_F(AnimationPlayer, CrossFadeWithStopAllFadesEveryLayer) {
    anim->AddClip(holdClip("idle", {0, 0, 0}), "idle");
    anim->AddClip(holdClip("shoot", {0, 0, 0}), "shoot");
    anim->AddClip(holdClip("run", {1, 0, 0}), "run");
    (*anim)["shoot"]->layer = 2;
    anim->Play("idle");
    anim->Play("shoot");
    // "shoot" is on layer 2 and "run" is not. With StopAll the fade crosses layers, so both older
    // states are gone after 0.25 s of a 0.2 s fade.
    anim->CrossFade("run", 0.2f, PlayMode::StopAll);
    run(0.25);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("shoot"));
    EXPECT_TRUE(anim->IsPlaying("run"));
}

TEST_F(AnimationPlayer, PlayKeepsAPlayingStateGoingAndStopAllStopsEveryLayer) {
    anim->AddClip(moveClip("shoot", {0, 0, 0}, {1, 0, 0}, 1.0f, WrapMode::Once), "shoot");
    anim->AddClip(holdClip("idle", {0, 0, 0}), "idle");
    (*anim)["idle"]->layer = -1;
    anim->Play("idle");
    anim->Play("shoot");
    run(0.5);
    anim->Play("shoot"); // called again every frame by a firing soldier: no rewind
    run(0.1);
    // 0.5 + 0.1 = 0.6 s. Had the second Play rewound the state, the clock would read 0.1.
    EXPECT_NEAR((*anim)["shoot"]->time, 0.6f, 1e-3f);

    // StopAll reaches the idle state on layer -1 but spares the state being played.
    anim->Play("shoot", PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("shoot"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationPlayer, SpeedAndTimeScaleDriveTheClock) {
    anim->AddClip(moveClip("walk", {0, 0, 0}, {1, 0, 0}, 1.0f, WrapMode::ClampForever), "walk");
    (*anim)["walk"]->speed = 0.5f;
    anim->Play("walk");
    // 10 frames of 0.05 s at speed 0.5 move the clock by 0.25 s. With timeScale at 0 the same ten
    // frames must add nothing.
    world.frames(10, 0.05);
    EXPECT_NEAR((*anim)["walk"]->time, 0.25f, 1e-4f);
    world.time().timeScale = 0;
    world.frames(10, 0.05);
    EXPECT_NEAR((*anim)["walk"]->time, 0.25f, 1e-4f);
    expectNear(position(), {0.25f, 0, 0});
}

TEST_F(AnimationPlayer, MissingStatesAreReportedOnceAndReadAsEmpty) {
    EXPECT_FALSE(anim->Play("nothing"));
    EXPECT_FALSE(anim->Play("nothing"));
    anim->CrossFade("nothing");
    // Two Play calls and one CrossFade asked for the same name, yet only one line is logged.
    EXPECT_EQ(logLinesWith("no clip named 'nothing'"), 1);
    EXPECT_FALSE(anim->IsPlaying("nothing"));
    EXPECT_FALSE(anim->Play()) << "no default clip";

    // Looking up an unknown name gives an empty reference that can be tested. The exception comes
    // only when a member is reached through it.
    host::AnimationStateRef missing = (*anim)["nothing"];
    EXPECT_FALSE(missing);
    EXPECT_THROW(missing->speed = 2, host::MissingReference);
}

// The player makes its states from `clip` and `clips` again only when that list changes; these
// edits of the list, each after the states were looked up, must all show.
TEST_F(AnimationPlayer, StatesFollowEveryChangeOfTheClipList) {
    struct Edit {
        const char* what;
        std::function<void(host::Animation&)> change;
        std::vector<const char*> present; // states that must exist after the change
    };
    auto idle = holdClip("idle", {0, 0, 0});
    auto walk = holdClip("walk", {0, 0, 1});
    auto sprint = holdClip("run", {0, 0, 2});
    auto fire = holdClip("fire", {0, 0, 3});
    // The edits build on each other, since all act on the same player. Replacing an element and
    // refilling the list keep its size at 2, so noticing a change by size alone would miss "run"
    // and "crouch".
    const Edit edits[] = {
        {"a clip added to the list", [&](host::Animation& a) { a.clips.push_back(walk); }, {"idle", "walk"}},
        {"a clip put in place of another", [&](host::Animation& a) { a.clips[0] = sprint; }, {"walk", "run"}},
        {"the default clip set", [&](host::Animation& a) { a.clip = fire; }, {"fire", "run"}},
        {"the list emptied and refilled to the same size",
         [&](host::Animation& a) {
             a.clips.clear();
             a.clips.push_back(holdClip("crouch", {1, 0, 0}));
             a.clips.push_back(walk);
         },
         {"crouch", "idle", "walk", "run", "fire"}},
    };
    anim->playAutomatically = false; // the default clip set below must not take over at Start
    anim->clips.push_back(idle);
    EXPECT_TRUE((*anim)["idle"]);
    for (const Edit& e : edits) {
        e.change(*anim);
        for (const char* name : e.present)
            EXPECT_TRUE((*anim)[name]) << e.what << ": no state " << name;
    }
    // The five are idle, walk, run, fire and crouch. Idle and run are still counted although their
    // clips have left the list.
    EXPECT_EQ(anim->GetClipCount(), 5) << "states are never dropped, only added";
    EXPECT_TRUE(anim->Play("crouch"));
    run(0.1);
    expectNear(position(), {1, 0, 0});
}

TEST_F(AnimationPlayer, StateReferenceEmptiesWithItsPlayer) {
    anim->AddClip(holdClip("idle", {0, 0, 0}), "idle");
    host::AnimationStateRef idle = (*anim)["idle"];
    EXPECT_TRUE(idle);
    EXPECT_EQ(idle->name, "idle");
    world.destroy(*go);
    // The reference is tested after a frame has passed since the destroy call. It must then read
    // as empty and not point at the dead state.
    world.frame(frame60);
    EXPECT_FALSE(idle);
}

TEST_F(AnimationPlayer, CurvesReachChildrenByPathAndMissingPathsAreReported) {
    auto& arm = host::GameObject::Create("Arm");
    arm.transform().SetParent(&go->transform(), false);
    auto& hand = host::GameObject::Create("Hand");
    hand.transform().SetParent(&arm.transform(), false);

    // The path is relative to the player's object and names each child on the way, joined by
    // slashes. The hand therefore moves while the player's own position stays at 0.
    auto clip = moveClip("wave", {0, 0, 0}, {0, 1, 0}, 1.0f, WrapMode::ClampForever, "Arm/Hand");
    host::AnimationCurve missing(host::CurveProperty::LocalScale);
    missing.key(0, {2, 2, 2});
    clip->SetCurve("Arm/Finger", missing);
    anim->AddClip(clip, "wave");
    anim->Play("wave");
    run(2.0);
    expectNear(hand.transform().localPosition(), {0, 1, 0});
    expectNear(position(), {0, 0, 0});
    // The clip was sampled over 2 s of frames, so a missing path must be reported once and not on
    // every sample.
    EXPECT_EQ(logLinesWith("'Arm/Finger'"), 1);
}

TEST_F(AnimationPlayer, DisabledPlayerAndInactiveObjectDoNotAdvance) {
    anim->AddClip(moveClip("walk", {0, 0, 0}, {1, 0, 0}, 1.0f, WrapMode::ClampForever), "walk");
    anim->Play("walk");
    anim->setEnabled(false);
    run(0.5);
    EXPECT_EQ((*anim)["walk"]->time, 0.0f);
    anim->setEnabled(true);
    go->SetActive(false);
    run(0.5);
    EXPECT_EQ((*anim)["walk"]->time, 0.0f);
    go->SetActive(true);
    // 5 frames of 0.1 s give 0.5 s. The time spent disabled or inactive is not caught up, and the
    // state carries on without a new Play.
    world.frames(5, 0.1);
    EXPECT_NEAR((*anim)["walk"]->time, 0.5f, 1e-4f);
}

TEST_F(AnimationPlayer, SampleWritesThePoseAtTheCurrentTime) {
    anim->AddClip(moveClip("walk", {0, 0, 0}, {1, 0, 0}, 1.0f, WrapMode::Loop), "walk");
    anim->Play("walk");
    (*anim)["walk"]->time = 0.75f;
    // Sample writes the pose at once, with no frame in between, so x follows the time set by hand:
    // 0.75 of the way from 0 to 1.
    anim->Sample();
    expectNear(position(), {0.75f, 0, 0});
}

TEST_F(AnimationPlayer, DefaultClipPlaysAutomaticallyFromContent) {
    // In nlohmann's brace lists, a list of pairs that start with a string becomes an object, and
    // one more pair of braces makes an array. Dropping a pair changes the shape of the scene.
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Heli"},
           {"children",
            {{{"name", "Rotor"}, {"components", {{{"type", "Animation"}, {"clip", "rotor_spin"}}}}}}}},
          {{"name", "Gate"},
           {"children", {{{"name", "Hinge"}}}},
           {"components", {{{"type", "Animation"}, {"clip", "door_open"}, {"playAutomatically", false}}}}}}}};
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "test scene", diag));
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // error list.
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();

    auto rotor = host::GameObject::Find("Rotor");
    auto gate = host::GameObject::Find("Gate")->GetComponent<host::Animation>();
    ASSERT_TRUE(rotor && gate);
    world.frames(3, 0.05); // rotor_spin turns once every 0.2 s: 270 degrees after 0.15 s
    EXPECT_TRUE(rotor->GetComponent<host::Animation>()->IsPlaying("rotor_spin"));
    EXPECT_NEAR(rotor->transform().localEulerAngles().y, 270.0f, 0.5f);
    EXPECT_FALSE(gate->isPlaying());

    // Play without a name starts the default clip, which playAutomatically = false had held back.
    // 30 frames of 0.05 s give it 1.5 s to finish.
    ASSERT_TRUE(gate->Play());
    world.frames(30, 0.05);
    EXPECT_FALSE(gate->isPlaying());
    auto hinge = host::GameObject::Find("Hinge");
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90.0f, 0.01f);
}

} // namespace
