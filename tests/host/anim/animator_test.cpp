/*
 * Drives an animator state machine through its parameters and checks which state it is in and what
 * pose results. The fixture builds a controller with two states in code and hands it to an
 * animator. Tests extend that controller before their first frame, then set parameters by name and
 * step the world, since transitions are taken while a frame is processed. Each state holds its own
 * position, so the object's position tells which state, or which mix of two, is being shown. The
 * final test loads a door's controller from content.
 */
#include "host/anim/animator.h"

#include "host/anim/animator_file.h"
#include "host/scene/assets.h"
#include "host/scene/scene_loader.h"
#include "tests/host/anim/anim_test_support.h"

namespace {
using namespace animtest;
using host::AnimatorController;
using host::AnimatorParameterType;
using host::ConditionMode;
using host::Vector3;
using host::WrapMode;

// Two poses on a bool, as a soldier's "go" switch: Idle at x = 0, Run at x = 10.
class AnimatorMachine : public AnimTest {
protected:
    // The numbers returned by addParameter and addState are what transitions and conditions refer
    // to. Each transition is completed through its reference before the next one is added, so no
    // reference is held while the list grows.
    void SetUp() override {
        AnimTest::SetUp();
        controller = std::make_shared<AnimatorController>();
        controller->name = "soldier";
        go = controller->addParameter("go", AnimatorParameterType::Bool);
        idle = controller->addState("Idle", holdClip("idle", {0, 0, 0}));
        runState = controller->addState("Run", holdClip("run", {10, 0, 0}));
        auto& toRun = controller->addTransition(idle, runState, 0.2f);
        toRun.conditions.push_back({go, ConditionMode::If, 0});
        auto& toIdle = controller->addTransition(runState, idle, 0);
        toIdle.conditions.push_back({go, ConditionMode::IfNot, 0});

        object = &host::GameObject::Create("Soldier");
        animator = &object->AddComponent<host::Animator>();
        animator->controller = controller;
    }
    // Idle is at 0 and Run at 10, so x divided by 10 is the share of Run in a cross-fade.
    float x() const { return object->transform().localPosition().x; }

    // Held by the fixture as well as given to the animator, so that a test can add states and
    // parameters after SetUp.
    std::shared_ptr<AnimatorController> controller;
    int go = 0, idle = 0, runState = 0;
    host::GameObject* object = nullptr;
    host::Animator* animator = nullptr;
};

TEST_F(AnimatorMachine, TransitionOnABoolCrossFadesOverItsDuration) {
    world.frames(5, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("go"));
    EXPECT_NEAR(x(), 0, 1e-4f);

    animator->SetBool("go", true);
    EXPECT_TRUE(animator->GetBool("go"));
    world.frame(0.05); // the transition starts in this frame's sampling
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->nextStateName(), "Run");
    // The frame that starts the transition adds nothing to its progress. These two frames bring it
    // to 0.1 s and x to 5, and the next two complete the 0.2 s.
    world.frames(2, 0.05); // 0.1 of 0.2 s
    EXPECT_NEAR(x(), 5.0f, 1e-3f);
    world.frames(2, 0.05);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_NEAR(x(), 10.0f, 1e-4f);

    animator->SetBool("go", false); // back at once: that transition has no duration
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(x(), 0, 1e-4f);
}

TEST_F(AnimatorMachine, TriggerIsUsedUpByItsTransition) {
    int fire = controller->addParameter("fire", AnimatorParameterType::Trigger);
    int shoot = controller->addState("Shoot", holdClip("shoot", {0, 3, 0}, 0.5f, WrapMode::Once));
    // A transition from any state could be taken again from Shoot or Idle while its trigger is
    // set. Using the trigger up is what makes one SetTrigger give one shot.
    controller->addTransition(host::AnimatorTransition::anyState, shoot, 0)
        .conditions.push_back({fire, ConditionMode::If, 0});
    // With no conditions, this transition depends on time alone. Exit time 1.0 is one full length,
    // here 0.5 s: after 4 frames (0.2 s) the state stays, and after 12 (0.6 s) it has left.
    auto& back = controller->addTransition(shoot, idle, 0);
    back.hasExitTime = true;
    back.exitTime = 1.0f;

    world.frame(0.05);
    animator->SetTrigger("fire");
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Shoot");
    world.frames(4, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Shoot") << "waits for the end of the clip";
    world.frames(8, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was used up, so no second shot";

    animator->SetTrigger("fire");
    // Set and reset fall between two frames, so the machine never sees the trigger.
    animator->ResetTrigger("fire");
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    object->SendMessage("SetTrigger", "fire"); // as a UI button bound by name would
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Shoot");
}

TEST_F(AnimatorMachine, ExitTimeBelowOneIsCheckedEveryLoop) {
    int walk = controller->addState("Walk", holdClip("walk", {1, 0, 0}, 1.0f, WrapMode::Loop));
    int stop = controller->addParameter("stop", AnimatorParameterType::Bool);
    // Exit time is a moment in each loop, not a threshold that stays passed. The clip lasts 1 s,
    // so the moments are 0.5 s, 1.5 s and so on, and the condition must hold when one is crossed.
    auto& t = controller->addTransition(walk, idle, 0);
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.conditions.push_back({stop, ConditionMode::If, 0});
    world.frame(0.05);
    animator->Play("Walk");
    world.frames(12, 0.05); // past 0.5 with "stop" false
    animator->SetBool("stop", true);
    world.frames(6, 0.05); // 0.6 .. 0.9: no crossing of 0.5
    EXPECT_EQ(animator->currentStateName(), "Walk");
    world.frames(13, 0.05); // 1.55: crosses 1.5
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorMachine, NumberConditionsCompareWithTheirThreshold) {
    int speed = controller->addParameter("speed", AnimatorParameterType::Float);
    int gear = controller->addParameter("gear", AnimatorParameterType::Int);
    int sprint = controller->addState("Sprint", holdClip("sprint", {20, 0, 0}));
    // The threshold is a float for the Int parameter too. Speed 5 passes Greater 3 on its own, but
    // the transition waits until gear equals 2.
    auto& t = controller->addTransition(idle, sprint, 0);
    t.conditions.push_back({speed, ConditionMode::Greater, 3.0f});
    t.conditions.push_back({gear, ConditionMode::Equals, 2.0f});
    world.frame(0.05);
    animator->SetFloat("speed", 5);
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "both conditions must hold";
    animator->SetInteger("gear", 2);
    EXPECT_EQ(animator->GetInteger("gear"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 5.0f);
    world.frame(0.05);
    EXPECT_EQ(animator->currentStateName(), "Sprint");
}

TEST_F(AnimatorMachine, DisabledAnimatorFreezesAndSpeedScalesTime) {
    world.frame(0.1);
    animator->setEnabled(false);
    // The bool is set while the animator is disabled. The value is kept and starts the transition
    // on the first frame after enabling.
    animator->SetBool("go", true);
    world.frames(10, 0.1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->currentStateTime(), 0.1f, 1e-5f);

    animator->setEnabled(true);
    animator->speed = 0.5f;
    world.frame(0.1);
    EXPECT_TRUE(animator->IsInTransition());
    // Speed 0.5 turns each 0.1 s frame into 0.05 s. Three frames after the start make 0.15 s, and
    // the fourth reaches the full 0.2 s.
    world.frames(3, 0.1); // 0.15 of 0.2 s at half speed
    EXPECT_TRUE(animator->IsInTransition());
    world.frame(0.1);
    EXPECT_EQ(animator->currentStateName(), "Run");
}

// A faulty name or type leaves the machine as it was: the read gives false and the state remains
// Idle. No frame is stepped here, so the default state is already current before the first one.
TEST_F(AnimatorMachine, UnknownOrMistypedParametersAreReportedOnce) {
    animator->SetBool("jump", true);
    animator->SetBool("jump", true);
    animator->SetFloat("go", 1);
    EXPECT_FALSE(animator->GetBool("jump"));
    EXPECT_EQ(logLinesWith("has no parameter 'jump'"), 1);
    EXPECT_EQ(logLinesWith("'go' is a bool, not a float"), 1);
    animator->Play("Fly");
    EXPECT_EQ(logLinesWith("no state 'Fly'"), 1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorMachine, WithoutAControllerNothingHappens) {
    animator->controller = nullptr;
    // Without a controller there is no parameter to find, yet setting one and stepping frames must
    // still work, with an empty state name as the result.
    animator->SetBool("go", true);
    world.frames(3, 0.05);
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FALSE(animator->IsInTransition());
}

// The door animator in content: a bool "open" between a shut pose and the door_open clip.
TEST_F(AnimTest, DoorAnimatorFromContentOpensOnItsBool) {
    nlohmann::json scene = {{"objects",
                             {{{"name", "Gate"},
                               {"children", {{{"name", "Hinge"}}}},
                               {"components", {{{"type", "Animator"}, {"controller", "door"}}}}}}}};
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::loadSceneJson(world, scene, "test scene", diag));
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    auto gate = host::GameObject::Find("Gate");
    auto hinge = host::GameObject::Find("Hinge");
    auto animator = gate->GetComponent<host::Animator>();
    ASSERT_TRUE(animator && hinge);

    world.frames(10, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Shut");
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 0.0f, 0.01f);

    animator->SetBool("open", true);
    // 40 frames of 0.05 s are 2 s, enough for the change of state and for the clip to reach its
    // last pose of 90 degrees. The way back gets the same time.
    world.frames(40, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 90.0f, 0.01f);

    animator->SetBool("open", false);
    world.frames(40, 0.05);
    EXPECT_EQ(animator->currentStateName(), "Shut");
    EXPECT_NEAR(hinge->transform().localEulerAngles().y, 0.0f, 0.01f);
}

} // namespace
