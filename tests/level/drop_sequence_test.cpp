// The jump out of the insertion helicopter: the drop volume's timed steps, each entry running its
// own sequence, and the climb volume that only listens to its first entry.
#include <memory>

#include "host/anim/animator.h"
#include "host/audio/audio_listener.h"
#include "level/helitrgr.h"
#include "level/soldier_drop_trig.h"
#include "level_fixture.h"

namespace {

using game::helitrgr;
using game::soldier_Drop_trig;
using host::Vector3;

// A soldier whose animator is switched off until a script starts it.
host::Animator& sleepingAnimator(host::GameObject& soldier) {
    // One state with a clip of length 1 is enough, since the tests look at enabled() and not at
    // the pose. Being off at first, the animator can only read as enabled once something has
    // switched it on.
    auto controller = std::make_shared<host::AnimatorController>();
    controller->addState("Jump", testsupport::clip("jump", 1));
    auto& animator = soldier.AddComponent<host::Animator>();
    animator.controller = controller;
    animator.setEnabled(false);
    return animator;
}

class DropSequence : public leveltest::LevelTest {
protected:
    void SetUp() override {
        heli = &makeAt("Heli", {0, 30, 0});
        rotor = &heli->AddComponent<host::AudioSource>();
        rotor->playOnAwake = false;
        host::GameObject& cabin = makeAt("Cabin", {0, 30, 0});
        // The listener sits on a child of the helicopter and is not handed to the drop script,
        // which gets just the helicopter. The test that expects it off therefore needs the script
        // to reach into the children.
        cabin.transform().SetParent(&heli->transform());
        cabinEars = &cabin.AddComponent<host::AudioListener>();
        para = &makeAt("Para", {0, 28, 0});
        para->SetActive(false);
        jumper = &makeAt("Jumper", {0, 29, 0});
        jump = &sleepingAnimator(*jumper);
        instructions = &makeAt("Instructions", {});

        host::GameObject& zone = volume("Drop zone", {0, 1, 0}, {4, 2, 4});
        zoneSound = &zone.AddComponent<host::AudioSource>();
        zoneSound->playOnAwake = false;
        // Off at the start, so that the entry test can see the script switch it on.
        zoneSound->setEnabled(false);
        drop = &zone.AddComponent<soldier_Drop_trig>();
        drop->para = para;
        drop->Heli = heli;
        drop->soldierJmp = jumper;
        drop->Instructions = instructions;
        frame();
    }
    // Returns the time of the entry, from which the tests reckon their until() calls. The tag is
    // "Untagged", so the sequence does not depend on a player's tag.
    double enter() { return passAt("Untagged", {0, 1, 0}); }

    host::GameObject *heli = nullptr, *para = nullptr, *jumper = nullptr, *instructions = nullptr;
    host::AudioSource *rotor = nullptr, *zoneSound = nullptr;
    host::AudioListener* cabinEars = nullptr;
    host::Animator* jump = nullptr;
    soldier_Drop_trig* drop = nullptr;
};

// Checks the moment of entry: the instructions go, and sound and jump start, while the canopy is
// still hidden and the helicopter still there.
TEST_F(DropSequence, AnEntryStartsTheJumpAtOnce) {
    enter();
    EXPECT_FALSE(instructions->activeSelf());
    EXPECT_TRUE(zoneSound->enabled());
    EXPECT_TRUE(jump->enabled());
    EXPECT_FALSE(para->activeSelf());
    EXPECT_TRUE(heli->activeSelf());
}

TEST_F(DropSequence, TwoEntriesRunTwoSequencesAndTheFirstSetsTheTimes) {
    const double first = enter();
    until(first + 1.0);
    const double second = enter();
    // The second entry must come before the first one's canopy, and the gap must keep the checks
    // below in rising order of time: with a gap of 1 s the third falls at 3.96, well before 6.90.
    ASSERT_LT(second - first, 2.0);
    struct Check {
        double after; // seconds after the first entry
        bool paraShown;
        // Lines logged so far by both sequences together, one for each canopy step.
        int heliTriggeredLines;
        bool heliShown;
    };
    // Each pair of times brackets one step: the canopy opens between 2.90 and 2.96 s, and the
    // helicopter goes between 6.90 and 6.96 s. At the third check the second entry adds its own
    // line.
    const Check checks[] = {
        {2.90, false, 0, true}, {2.96, true, 1, true},  {(second - first) + 2.96, true, 2, true},
        {6.90, true, 2, true},  {6.96, true, 2, false},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.after);
        until(first + c.after);
        EXPECT_EQ(para->activeSelf(), c.paraShown);
        EXPECT_EQ(logged("Heli Triggered"), c.heliTriggeredLines);
        EXPECT_EQ(heli->activeSelf(), c.heliShown);
    }
    EXPECT_FALSE(cabinEars->enabled());
    EXPECT_FLOAT_EQ(rotor->volume, 0.08f);
    // The second entry's own sequence hides the helicopter again 4 s after its canopy.
    heli->SetActive(true);
    // The first sequence has already hidden the helicopter. Shown again, it must stay until the
    // second sequence reaches its own hiding step.
    until(second + 6.90);
    EXPECT_TRUE(heli->activeSelf());
    until(second + 6.96);
    EXPECT_FALSE(heli->activeSelf());
}

TEST_F(DropSequence, AHelicopterGoneBeforeTheCanopyOpensIsPassedOver) {
    const double first = enter();
    // The helicopter goes after the entry but before the canopy step, so the running sequence
    // meets a destroyed object.
    host::Destroy(heli);
    // Past both the canopy and the hiding step, so each has had to cope without the helicopter.
    until(first + 7.5);
    EXPECT_TRUE(para->activeSelf());
    EXPECT_EQ(logged("Heli Triggered"), 1);
    // An event without a level counts as info; anything else, such as a warning, fails and is
    // printed.
    for (const auto& e : host::trace::capturedOf("log"))
        EXPECT_EQ(e.value("level", "info"), "info") << e.dump();
}

class ClimbVolume : public leveltest::LevelTest {
protected:
    void SetUp() override {
        climber = &makeAt("Climber", {0, 0, 5});
        climb = &sleepingAnimator(*climber);
        trigger = &volume("Climb zone", {0, 1, 0}, {4, 2, 4}).AddComponent<helitrgr>();
        trigger->soldClmb = climber;
        frame();
    }
    double enter() { return passAt("Player", {0, 1, 0}); }
    host::GameObject* climber = nullptr;
    host::Animator* climb = nullptr;
    helitrgr* trigger = nullptr;
};

TEST_F(ClimbVolume, OnlyTheFirstEntryStartsTheClimbFourSecondsLater) {
    const double first = enter();
    // The second entry comes while the first one's wait is still running. A climb of its own would
    // fall about 5.5 s after the first entry.
    until(first + 1.5);
    const double second = enter();
    // 3.95 and 4.05 s bracket the start at four seconds.
    until(first + 3.95);
    EXPECT_FALSE(climb->enabled());
    until(first + 4.05);
    EXPECT_TRUE(climb->enabled());
    // Were the second entry to climb too, it would switch the animator on again.
    climb->setEnabled(false);
    until(second + 4.5);
    EXPECT_FALSE(climb->enabled());
    // Both entries were counted, so the second did reach the volume and was ignored there, not
    // missed.
    EXPECT_EQ(trigger->entries(), 2);
}

} // namespace
