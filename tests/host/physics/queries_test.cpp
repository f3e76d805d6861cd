/*
 * Checks the volume queries against boxes and spheres at known places, then the path from a
 * pointer event to a mouse callback. The query tests need no step: they build colliders and ask
 * straight away. The pointer test supplies its own camera ray and feeds the event queue one frame
 * at a time, since presses are handled while the World runs a frame.
 */
#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class CapsuleQueryTest : public PhysicsFixture {};

TEST_F(CapsuleQueryTest, ACapsuleCheckFindsAWallOnTheGivenLayerAndNotOnAnother) {
    // The wall fills x from -2 to 2 and z from 4.75 to 5.25, the edges the cases below are
    // measured against.
    box("wall", {0, 1, 5}, {4, 2, 0.5f}, 3); // between two waypoints at z = 0 and z = 10
    // Layer masks hold one bit per layer; this one holds layers 1 and 3, and the wall is on 3.
    const uint32_t blocking = (1u << 1) | (1u << 3);
    struct Case {
        const char* what;
        uint32_t mask;
        Vector3 from, to;
        bool expected;
    };
    // With radius 0.5, x = 3 leaves 1 m to the wall's side and misses, while x = 2.3 leaves 0.3 m
    // and touches. Ending at z = 4.1 the capsule reaches 4.6, short of the face at 4.75.
    const Case cases[] = {
        {"through the wall", blocking, {0, 1, 0}, {0, 1, 10}, true},
        {"other layers only", ~blocking, {0, 1, 0}, {0, 1, 10}, false},
        {"beside the wall", blocking, {3, 1, 0}, {3, 1, 10}, false},
        {"grazing by its radius", blocking, {2.3f, 1, 0}, {2.3f, 1, 10}, true},
        {"short of the wall", blocking, {0, 1, 0}, {0, 1, 4.1f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::CheckCapsule(c.from, c.to, 0.5f, c.mask), c.expected) << c.what;
        // The wall is the only collider, so the overlap list has one entry exactly when the check
        // is true.
        EXPECT_EQ(Physics::OverlapCapsule(c.from, c.to, 0.5f, c.mask).size(), c.expected ? 1u : 0u) << c.what;
    }
}

TEST_F(CapsuleQueryTest, OverlapSphereListsCollidersInCreationOrder) {
    sphere("a", {0, 0, 0}, 0.5f);
    box("b", {1, 0, 0}, {1, 1, 1}, 5);
    GameObject& t = box("trigger", {-1, 0, 0}, {1, 1, 1});
    t.GetComponent<BoxCollider>()->setIsTrigger(true);
    box("far", {10, 0, 0}, {1, 1, 1});
    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found)
            out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"a", "b", "trigger"}));
    // The mask drops b on layer 5 and Ignore drops the trigger, each for its own reason.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, ~(1u << 5), QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"a"}));
    // The near face of far is at x = 9.5. From 9.2 a radius of 0.4 reaches 9.6 and touches; 0.2
    // reaches 9.4 and does not.
    EXPECT_TRUE(Physics::CheckSphere({9.2f, 0, 0}, 0.4f));
    EXPECT_FALSE(Physics::CheckSphere({9.2f, 0, 0}, 0.2f));
}

InputEvent pointer(InputEventType type, Vector2 at, int button = 0) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.button = button;
    return e;
}

// Presses record what they got.
class Knob : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("down"); }
    void OnMouseDrag() override { calls.push_back("drag"); }
    void OnMouseUp() override { calls.push_back("up"); }
};

TEST_F(CapsuleQueryTest, PointerPressesOnACollider) {
    GameObject& knob = box("knob", {0, 0, 5}, {1, 1, 1});
    auto& log = knob.AddComponent<Knob>();
    // A camera at the origin looking along +z; screen pixels map to 0.01 m at z = 1.
    world.service<PointerRaySource>().ray = [](Vector2 screen, Ray& out) {
        // Pixel (400, 300) gives a ray straight along +z into the knob. Pixel 700 gives a slope of
        // 3, so at the knob's face, z = 4.5, the ray is at x = 13.5, far outside its half width of
        // 0.5.
        out = Ray({0, 0, 0}, Vector3((screen.x - 400) * 0.01f, (screen.y - 300) * 0.01f, 1));
        return true;
    };
    auto& queue = world.service<InputEventQueue>();
    auto frameWith = [&](std::vector<InputEvent> events) {
        queue.events = std::move(events);
        world.frame(1.0 / 60);
        // Cleared after the frame, so an event is delivered in one frame only.
        queue.events.clear();
    };
    // A press and release beside the knob must leave no trace on it.
    InputEvent miss = pointer(InputEventType::PointerDown, {700, 300});
    frameWith({miss});
    InputEvent missUp = pointer(InputEventType::PointerUp, {700, 300});
    frameWith({missUp});
    EXPECT_TRUE(log.calls.empty());
    frameWith({pointer(InputEventType::PointerDown, {400, 300})});
    frameWith({});
    frameWith({pointer(InputEventType::PointerMove, {700, 300})});
    frameWith({pointer(InputEventType::PointerUp, {700, 300})}); // released away from it
    frameWith({});
    // The press stays with the knob once the pointer has left it: the release at pixel 700 still
    // gives an up, and the empty frame after it adds no further drag.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    // The right mouse button does not press.
    InputEvent right = pointer(InputEventType::PointerDown, {400, 300}, 1);
    frameWith({right});
    // Still the four calls from before, so the right button added none.
    EXPECT_EQ(log.calls.size(), 4u);
}

} // namespace
} // namespace physicstest
