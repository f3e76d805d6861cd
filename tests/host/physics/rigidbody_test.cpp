/*
 * Builds small scenes of boxes and spheres, steps the physics world a known number of times and
 * compares the result with values worked out by hand. Results are read from transforms, body
 * velocities, raycasts and the ContactLog components that record contact callbacks. A step lasts
 * 0.02 s, so step counts translate directly into seconds and metres. The table-driven tests build
 * a new World for each case, so a body left by one case cannot disturb the next.
 */
#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, AFallingBodyLandsOnABoxWithOneCollisionEnter) {
    GameObject& ground = box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& crate = box("crate", {0, 3, 0}, {1, 1, 1});
    auto& body = crate.AddComponent<Rigidbody>();
    auto& crateLog = crate.AddComponent<ContactLog>();
    // The crate's underside starts at 2.5 and the ground's top is at 0, so the fall takes about
    // 0.71 s, or 36 steps. The rest is time to settle, with the centre half a crate height up at
    // 0.5.
    step(150); // 3 s
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.transform().position().x, 0, 1e-3f);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
    // The whole list is compared, so a bounce that parted the bodies and logged a second enter
    // would fail here.
    EXPECT_EQ(crateLog.events, std::vector<std::string>{"collision enter ground"});
    EXPECT_EQ(groundLog.events, std::vector<std::string>{"collision enter crate"});
    // This has to be an ASSERT because the next line indexes the first element.
    ASSERT_EQ(crateLog.collisions.size(), 1u);
    const Collision& c = crateLog.collisions[0];
    EXPECT_EQ(c.collider.get(), ground.GetComponent<BoxCollider>().get());
    // The ground has a collider but no Rigidbody, so the crate's collision has no other body to
    // report.
    EXPECT_FALSE(c.rigidbody);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f); // from the ground towards the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.1f);   // it may sink a little in the step it lands
    // Falling 2.5 m: about 7 m/s at impact, the ground rising towards the crate.
    EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.4f);
    EXPECT_FALSE(crateLog.stays.empty());
}

TEST_F(RigidbodyTest, GravityKinematicAndConstraintsChangeHowItMoves) {
    struct Case {
        const char* what;
        bool gravity;
        bool kinematic;
        unsigned constraints;
        Vector3 expectedMove; // after 1 s with an initial velocity of (1, 0, 0)
    };
    // Every case starts with the same sideways velocity, so a zero in x shows that the setting
    // cancelled it. Freezing y stops the fall but leaves the 1 m of sideways travel.
    const Case cases[] = {
        {"plain", true, false, 0, {1, -4.9f, 0}},      {"no gravity", false, false, 0, {1, 0, 0}},
        {"kinematic", true, true, 0, {0, 0, 0}},       {"frozen y", true, false, FreezePositionY, {1, 0, 0}},
        {"frozen", true, false, FreezeAll, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& go = sphere("ball", {0, 100, 0}, 0.5f);
        auto& body = go.AddComponent<Rigidbody>();
        body.setUseGravity(c.gravity);
        body.setIsKinematic(c.kinematic);
        body.setConstraints(c.constraints);
        body.setVelocity({1, 0, 0});
        w.frames(50, 0.02);
        Vector3 moved = go.transform().position() - Vector3(0, 100, 0);
        EXPECT_NEAR(moved.x, c.expectedMove.x, 0.05f) << c.what;
        // The exact drop after 1 s is 4.9 m. Updating velocity before position in 50 steps would
        // give about 5.0 m, which the 0.15 tolerance still admits.
        EXPECT_NEAR(moved.y, c.expectedMove.y, 0.15f) << c.what;
        EXPECT_NEAR(moved.z, c.expectedMove.z, 0.05f) << c.what;
    }
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAndTimeAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // after one step, force (0, 0, 10) on a 2 kg body
    };
    // Force is divided by mass and multiplied by time: 10 / 2 × 0.02 = 0.1 m/s. Acceleration
    // ignores mass (0.2), Impulse ignores time (5) and VelocityChange ignores both (10).
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& go = sphere("ball", {0, 0, 0}, 0.5f);
        auto& body = go.AddComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setMass(2);
        body.AddForce({0, 0, 10}, c.mode);
        w.frame(0.02);
        EXPECT_NEAR(body.velocity().z, c.expectedSpeed, 1e-4f) << int(c.mode);
    }
    // Relative force follows the body's facing.
    GameObject& go = sphere("turned", {0, 0, 0}, 0.5f);
    // A yaw of 90 degrees turns local +z onto world +x, so a push of 3 along the body's forward
    // must show up as x velocity and leave z at 0.
    go.transform().setRotation(Quaternion::Euler(0, 90, 0));
    auto& body = go.AddComponent<Rigidbody>();
    body.setUseGravity(false);
    body.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(body.velocity().x, 3, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsAndAngularSpeedIsCapped) {
    GameObject& go = sphere("ball", {0, 0, 0}, 0.5f);
    auto& body = go.AddComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(1);
    body.setVelocity({10, 0, 0});
    body.setAngularVelocity({0, 100, 0});
    step(50);
    // 50 steps of 1 / (1 + 0.02): about 10 × e^-1.
    EXPECT_NEAR(body.velocity().x, 10 * std::pow(1 / 1.02f, 50), 0.05f);
    // The spin was set to 100, and the limit is read from the body itself, so the check does not
    // depend on a particular default.
    EXPECT_LE(body.angularVelocity().magnitude(), body.maxAngularVelocity() + 1e-3f);
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeTakesOverTheObjectsCollider) {
    box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& rocket = box("rocket", {0, 2, 0}, {0.2f, 0.2f, 1});
    step(10);
    EXPECT_NEAR(rocket.transform().position().y, 2, 1e-6f); // fixed until it has a body
    auto& body = rocket.AddComponent<Rigidbody>();
    body.setMass(0.4f);
    body.setUseGravity(false);
    body.setVelocity({0, 0, 20});
    RaycastHit hit;
    // The ray is cast before the next step, so the new body must already own the collider that was
    // there first.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody.get(), &body);
    // 10 steps of 0.02 s at 20 m/s cover 4 m.
    step(10);
    EXPECT_NEAR(rocket.transform().position().z, 4, 0.05f);
    EXPECT_NEAR(rocket.transform().position().y, 2, 1e-3f);
    // Gravity on again: it falls and rests on the ground.
    body.setUseGravity(true);
    // Without this the rocket would keep its 20 m/s and, already at z = 4, soon run off the
    // ground, which ends at z = 5.
    body.setVelocity({0, 0, 0});
    step(100);
    EXPECT_NEAR(rocket.transform().position().y, 0.1f, 0.03f);
    // Removing the body leaves a fixed collider where it lies.
    Destroy(&body);
    // The removal gets a step to take effect before the resting position is recorded. After that
    // the height must stay exactly equal, not just close.
    step();
    Vector3 at = rocket.transform().position();
    step(20);
    EXPECT_EQ(rocket.transform().position().y, at.y);
    ASSERT_TRUE(Physics::Raycast(Vector3(at.x, 5, at.z), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "rocket");
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
    GameObject& pusher = box("pusher", {0, 0, 0}, {1, 1, 1});
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    GameObject& ball = sphere("ball", {1.5f, 0, 0}, 0.5f);
    ball.AddComponent<Rigidbody>().setUseGravity(false);
    // The pusher's right face goes from 0.5 to 1.5 and meets the ball's near side at 1.0 on the
    // way. Pure contact would leave the ball's centre at 2.0, and the 1.95 below allows a little
    // overlap. Each target is built from position(), so every move needs its own step.
    for (int i = 0; i < 25; ++i) {
        kinematic.MovePosition(kinematic.position() + Vector3(0.04f, 0, 0));
        step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.95f);
    // A dynamic body moved by its transform goes there.
    ball.transform().setPosition({0, 10, 0});
    step();
    // Gravity is off for the ball, so its height stays where the transform put it.
    EXPECT_NEAR(ball.transform().position().y, 10, 0.01f);
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBody) {
    GameObject& door = box("door", {0, 0, 0}, {1, 2, 0.1f});
    auto& body = door.AddComponent<Rigidbody>();
    body.setIsKinematic(true);
    body.MoveRotation(Quaternion::Euler(0, 90, 0));
    step();
    EXPECT_NEAR(Quaternion::Angle(door.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.1f);
    RaycastHit hit;
    // Turned, the door is 0.1 thick along x and spans z from -0.5 to 0.5, so the ray meets its
    // face at x = -0.05. An unturned door reaches only z = 0.05, and the ray at z = 0.4 would miss
    // it.
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0.4f), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, -0.05f, 1e-3f);
}

} // namespace
} // namespace physicstest
