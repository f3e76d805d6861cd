/*
 * Runs small scenes through the physics step and compares the contact events that reach behaviours
 * with exact lists. Most scenes place a collider, attach a ContactLog, send a body towards it and
 * step the world; positions are then checked to tell a contact that blocks from one that is only
 * reported. Further tests cover layer pairs, objects destroyed inside a callback, the order of
 * delivery and settings read from JSON.
 */
#include <algorithm>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class ContactsTest : public PhysicsFixture {
protected:
    // A trigger volume at z = 5 and a ball flying through it along +z.
    GameObject& zone() {
        // Spans z = 4 to 6. A ball of radius 0.25 on the axis therefore overlaps it while its
        // centre is between 3.75 and 6.25.
        GameObject& z = box("zone", {0, 0, 5}, {2, 2, 2});
        z.GetComponent<BoxCollider>()->setIsTrigger(true);
        return z;
    }
    Rigidbody& ball(Vector3 at, Vector3 velocity) {
        GameObject& go = sphere("ball", at, 0.25f);
        auto& body = go.AddComponent<Rigidbody>();
        // Without gravity the ball keeps its line and speed, so its place after a number of steps
        // can be worked out by hand.
        body.setUseGravity(false);
        body.setVelocity(velocity);
        return body;
    }
};

TEST_F(ContactsTest, TriggerEnterAndExitFireOnceEachForABodyPassingThrough) {
    auto& zoneLog = zone().AddComponent<ContactLog>();
    Rigidbody& body = ball({0, 0, 0}, {0, 0, 5});
    auto& ballLog = body.gameObject().AddComponent<ContactLog>();
    step(100); // 2 s: from z = 0 to z = 10
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"trigger enter ball", "trigger exit ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
    // About 2.5 m inside at 5 m/s: some 25 steps of stay.
    EXPECT_NEAR(double(zoneLog.stays.size()), 25.0, 3.0);
    EXPECT_NEAR(body.transform().position().z, 10, 0.05f); // a trigger does not push back
}

TEST_F(ContactsTest, TriggersNeedABodyOrAControllerOnOneSide) {
    auto& zoneLog = zone().AddComponent<ContactLog>();
    // Overlaps the zone completely, but neither has a body, so no event may come. The exact list
    // at the end also proves that the walker's arrival does not wake this pair.
    GameObject& still = box("still", {0, 0, 5}, {0.5f, 0.5f, 0.5f});
    still.AddComponent<ContactLog>();
    step(5);
    EXPECT_TRUE(zoneLog.events.empty());
    GameObject& walker = GameObject::Create("walker");
    walker.transform().setPosition({0, -1, 5});
    walker.AddComponent<CharacterController>();
    step(2);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"trigger enter walker"});
}

TEST_F(ContactsTest, IgnoreLayerCollisionStopsContactsBetweenTwoLayers) {
    struct Case {
        const char* what;
        bool ignore;
        size_t enters;
        bool passesThrough;
    };
    const Case cases[] = {{"colliding layers", false, 1, false}, {"ignored pair", true, 0, true}};
    for (const Case& c : cases) {
        // A world per row, so an ignored pair or a wall from one row cannot affect the next.
        World w;
        GameObject& wall = box("wall", {0, 0, 5}, {4, 4, 0.5f}, 10);
        auto& wallLog = wall.AddComponent<ContactLog>();
        Rigidbody& body = ball({0, 0, 0}, {0, 0, 5});
        body.gameObject().layer = 11;
        // Set as (11, 10) and read back as (10, 11): the pair has no order.
        Physics::IgnoreLayerCollision(11, 10, c.ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(10, 11), c.ignore) << c.what;
        w.frames(100, 0.02);
        EXPECT_EQ(std::count(wallLog.events.begin(), wallLog.events.end(), "collision enter ball"),
                  long(c.enters))
            << c.what;
        // Unhindered, 2 s at 5 m/s carry the ball to z = 10; the wall's near face is at z = 4.75.
        EXPECT_EQ(body.transform().position().z > 6, c.passesThrough) << c.what;
        // Queries still see the wall: the matrix is about contacts only.
        EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << c.what;
    }
}

TEST_F(ContactsTest, SwitchingALayerPairOffMidwayLetsTheBodyThrough) {
    GameObject& floor = box("floor", {0, -0.5f, 0}, {10, 1, 10}, 10);
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& crate = box("crate", {0, 1, 0}, {1, 1, 1}, 11);
    crate.AddComponent<Rigidbody>();
    step(60);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The crate is already resting on the floor, so the change has to end a live contact and also
    // deliver its exit event.
    Physics::IgnoreLayerCollision(10, 11);
    step(30);
    // From its rest at 0.5 the crate must fall more than 1.5 m within 0.6 s, which it can do only
    // if the floor no longer holds it.
    EXPECT_LT(crate.transform().position().y, -1);
    EXPECT_EQ(floorLog.events, (std::vector<std::string>{"collision enter crate", "collision exit crate"}));
}

// Destroys its own object on the first trigger contact.
class SelfDestruct : public Behaviour {
public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override {
        ++calls;
        // Destroys the object while its contacts are still being delivered, the situation the next
        // test depends on.
        Destroy(&gameObject());
    }
    void OnTriggerStay(Collider&) override { ++calls; }
};

TEST_F(ContactsTest, AnObjectDestroyedInACallbackGetsNoMoreCallbacks) {
    GameObject& z = zone();
    auto& first = z.AddComponent<SelfDestruct>();
    auto& second = z.AddComponent<SelfDestruct>();
    // A Ref turns false once its object is gone, so it can still be asked after the step, when the
    // plain reference first no longer may be used.
    Ref<SelfDestruct> firstRef(first), secondRef(second);
    // Starts on the zone's near face and already overlaps it, so the first step delivers the
    // enter.
    Rigidbody& body = ball({0, 0, 4}, {0, 0, 1});
    auto& ballLog = body.gameObject().AddComponent<ContactLog>();
    step(1);
    // The zone's first behaviour ran; the second is on a destroyed object and is skipped, and the
    // ball is not told about a collider that is going away.
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(ballLog.events.empty());
    step(20);
    EXPECT_TRUE(ballLog.events.empty());
    // 21 steps at 1 m/s add 0.42 m to the start at z = 4: the ball itself lives on and keeps
    // moving.
    EXPECT_GT(body.transform().position().z, 4.3f);
    (void)secondRef;
}

TEST_F(ContactsTest, DeliveryOrderFollowsCreationOrder) {
    // Three balls enter one zone in the same step; each object's log shows the same order.
    GameObject& z = zone();
    auto& zoneLog = z.AddComponent<ContactLog>();
    for (int i = 0; i < 3; ++i) {
        // Centres 0.6 apart leave 0.1 between balls of diameter 0.5, so they do not touch each
        // other. At z = 3.9 each already reaches into the zone, which makes all three enter
        // together.
        Rigidbody& b = ball({float(i) * 0.6f - 0.6f, 0, 3.9f}, {0, 0, 1});
        b.gameObject().name = "ball" + std::to_string(i);
    }
    step(5);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"trigger enter ball0", "trigger enter ball1",
                                                        "trigger enter ball2"}));
}

TEST_F(ContactsTest, SettingsFromContentApplyGravityAndLayerPairs) {
    ContentDiagnostics diag;
    // One entry of the JSON is wrong on purpose, so its error is collected without being logged.
    diag.setLogging(false);
    auto settings = readPhysicsSettings(
        nlohmann::json::parse(
            R"({"gravity": [0, -2, 0], "ignoreCollisions": [["Enemy", "Enemy"], [3, "Nope"], 7]})"),
        "physics.json", diag);
    // Only the bare 7 is malformed. [3, "Nope"] has the right form and is accepted here, although
    // no layer bears that name.
    ASSERT_EQ(diag.errors().size(), 1u);
    EXPECT_EQ(diag.errors()[0].path, "/ignoreCollisions/2");
    // The name is given after reading and before applying, which shows that names are looked up
    // only in apply.
    Layers::setName(9, "Enemy");
    PhysicsWorld::of(world).apply(settings);
    // Names are not part of the world, so they are put back for later tests; the pair already
    // applied to layer 9 stays ignored.
    Layers::resetNames();
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
    EXPECT_EQ(Physics::gravity().y, -2);

    // The game's own file reads cleanly.
    ContentDiagnostics shipped;
    // Uses diagnostics of its own, since diag already holds the deliberate error.
    loadPhysicsSettings(shipped);
    EXPECT_TRUE(shipped.ok());
}

} // namespace
} // namespace physicstest
