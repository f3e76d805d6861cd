/*
 * Runs the touch stick, the input component, the walker and the physics together and checks that
 * the player really moves the way the knob is pushed. The fixture puts a player on a floor and
 * lets it settle; walked() then plays a whole touch gesture and returns the signed distance along
 * the pushed axis. The player is not put back between walks, so each distance is taken from that
 * walk's own start.
 */
#include <gtest/gtest.h>

#include "fps/input_control.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/touch/touch_install.h"
#include "host/kits/touch/touch_joystick.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"

namespace {

constexpr double kStep = 1.0 / 50;

// The kit's walker on a floor, steered by InputControl, with the touch kit's stick on screen.
class WalkerOnTouch : public ::testing::Test {
protected:
    WalkerOnTouch() {
        // The bare player object already exists as a member, but the types are registered before
        // any component is added.
        host::registerPhysicsTypes();
        host::registerFpsTypes();
        host::registerTouchTypes();
        host::Screen::setSize(1000, 500);
        host::GameObject& floor = host::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top, where the player stands, is at y = 0.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<host::BoxCollider>().setSize({200, 1, 200});
        world.beginBatch();
        player.tag = "Player";
        player.AddComponent<host::CharacterController>().setRadius(0.4f);
        input = &player.AddComponent<game::InputControl>();
        player.AddComponent<host::FPSWalker>();
        stick = &host::GameObject::Create("Touch layout").AddComponent<host::TouchJoystick>();
        world.endBatch();
        for (int i = 0; i < 25; ++i)
            world.frame(kStep); // settles on the floor
    }
    float walked(host::Vector2 knob, int steps) {
        const host::Vector3 start = player.transform().position();
        scripted.touchBegin(0, {150, 150});
        // The finger has to be down for a frame before it moves, so that the move counts as a
        // deflection from (150, 150).
        world.frame(kStep);
        scripted.touchMove(0, {150 + knob.x * stick->radius(), 150 + knob.y * stick->radius()});
        for (int i = 0; i < steps; ++i)
            world.frame(kStep);
        scripted.touchEnd(0, {150, 150});
        // Half a second with the finger up lets the player come to rest before the end position is
        // read.
        for (int i = 0; i < 25; ++i)
            world.frame(kStep);
        const host::Vector3 end = player.transform().position();
        // A knob with any y reports the distance along z, otherwise along x; a diagonal would
        // report its z part only.
        return knob.y != 0 ? end.z - start.z : end.x - start.x;
    }

    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::GameObject& player = host::GameObject::Create("Player");
    game::InputControl* input = nullptr;
    host::TouchJoystick* stick = nullptr;
};

TEST_F(WalkerOnTouch, TheStickWalksThePlayerItsWay) {
    struct Case {
        host::Vector2 knob;
        bool forwardOrRight; // the sign of the distance walked
    };
    for (Case c : {Case{{0, 1}, true}, Case{{0, -1}, false}, Case{{1, 0}, true}, Case{{-1, 0}, false}}) {
        // 50 steps of 1/50 s make one second of walking.
        const float d = walked(c.knob, 50);
        EXPECT_GT(std::fabs(d), 1.0f) << c.knob.x << "," << c.knob.y << " walked " << d;
        EXPECT_EQ(d > 0, c.forwardOrRight) << c.knob.x << "," << c.knob.y;
    }
    // The finger does move here, by a fifth of the radius, so standing still comes from the dead
    // zone and not from a missing touch.
    const float inDeadZone = walked({0, 0.2f}, 50);
    EXPECT_NEAR(inDeadZone, 0, 0.05f) << "a deflection inside the dead zone walks nowhere";
}

} // namespace
