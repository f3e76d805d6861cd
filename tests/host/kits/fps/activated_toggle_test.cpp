/*
 * Drives ActivatedToggle through the ActivateObject message in two ways: as a door that turns over
 * time and as a lever that moves at once. Each test builds its object, steps one frame, then sends
 * the message and reads back the pose. The lever also passes a message on to a Gate, which counts
 * arrivals.
 */
#include "host/kits/fps/activated_toggle.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

// Counts the messages a switch sends it.
class Gate : public Behaviour {
public:
    static constexpr const char* typeName = "ToggleTestGate";
    static void Reflect(TypeBuilder<Gate>& t) { t.method("Open", &Gate::Open); }
    int opened = 0;
    void Open() { ++opened; }
};

class Usables : public FpsFixture {
protected:
    // Open is reached by name through SendMessage, so Gate's type is registered before a test adds
    // one.
    Usables() { TypeRegistry::instance().add<Gate>(); }
    ActivatedToggle& door() {
        GameObject& go = box("Door", {0, 1, 3}, {1, 2, 0.1f});
        auto& d = go.AddComponent<ActivatedToggle>();
        d.moveTime = 0.5f;
        return d;
    }
    static float yaw(const ActivatedToggle& t) { return t.transform().localEulerAngles().y; }
};

TEST_F(Usables, ADoorSwingsOpenOnUseAndShutOnTheNextUse) {
    ActivatedToggle& d = door();
    step();
    d.gameObject().SendMessage("ActivateObject");
    // Ten frames of 0.02 s, so 0.2 s into a 0.5 s swing: the yaw lies well between its ends.
    run(0.2f);
    EXPECT_TRUE(d.moving());
    EXPECT_GT(yaw(d), 5);
    EXPECT_LT(yaw(d), 85);
    d.gameObject().SendMessage("ActivateObject"); // while it swings: ignored
    run(0.4f);
    EXPECT_TRUE(d.isOpen());
    EXPECT_NEAR(yaw(d), 90, 0.01f);
    d.gameObject().SendMessage("ActivateObject");
    run(0.6f);
    EXPECT_FALSE(d.isOpen());
    // A closed yaw may read as just under 360, so the difference from 0 is taken around the
    // circle.
    EXPECT_NEAR(Mathf::DeltaAngle(0, yaw(d)), 0, 0.01f);
}

TEST_F(Usables, ASwitchSlidesAndTellsItsTargetEachTimeItIsUsed) {
    GameObject& lever = box("Lever", {2, 1, 0}, {0.2f, 0.4f, 0.2f});
    auto& s = lever.AddComponent<ActivatedToggle>();
    s.openAngle = 0, s.openOffset = {0, -0.2f, 0}, s.moveTime = 0;
    auto& gate = GameObject::Create("Gate").AddComponent<Gate>();
    s.target = Ref<GameObject>(&gate.gameObject());
    s.targetMessage = "Open";
    step();
    lever.SendMessage("ActivateObject");
    EXPECT_NEAR(lever.transform().position().y, 0.8f, 1e-4f); // at once with no move time
    lever.SendMessage("ActivateObject");
    EXPECT_NEAR(lever.transform().position().y, 1.0f, 1e-4f);
    EXPECT_EQ(gate.opened, 2);
}

} // namespace
} // namespace fpstest
