/*
 * Casts rays and segments into small scenes whose faces lie at known distances and checks what is
 * struck, where, and in which order. The shared setup puts three walls on different layers along
 * +z, so a mask, a limit or a removed collider changes which wall answers. Several tests change
 * the scene and cast again without a step, because a query has to reflect a change at once. Others
 * replace the walls' part with spheres, capsules, meshes, terrain or a body.
 */
#include <functional>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class RaycastTest : public PhysicsFixture {
protected:
    // Three walls across the +z axis at z = 5, 10 and 15, on layers 0, 9 and Ignore Raycast.
    void SetUp() override {
        // Created farthest first: near stands at z = 15, middle at 10 and ignored at 5. Creation
        // order is thus the reverse of hit order, and a result sorted by creation would fail.
        box("near", {0, 0, 15}, {4, 4, 0.5f}, 0);
        box("middle", {0, 0, 10}, {4, 4, 0.5f}, 9);
        box("ignored", {0, 0, 5}, {4, 4, 0.5f}, Layers::IgnoreRaycast);
    }
};

TEST_F(RaycastTest, ReturnsTheNearestColliderTheMaskAllows) {
    struct Case {
        const char* what;
        uint32_t mask;
        const char* expected;
        float distance;
    };
    // A wall is 0.5 thick, so its face is 0.25 before its centre: 10 - 0.25 = 9.75 for middle.
    const Case cases[] = {
        {"default mask skips Ignore Raycast", Physics::DefaultRaycastLayers, "middle", 9.75f},
        {"every layer reaches the ignored wall", Physics::AllLayers, "ignored", 4.75f},
        {"layer 0 only", 1u << 0, "near", 14.75f},
        {"layer 9 only", 1u << 9, "middle", 9.75f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // ASSERT stops here on a miss, since the checks below read a hit that would not have been
        // filled.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, Physics::Infinity, c.mask))
            << c.what;
        EXPECT_EQ(hit.gameObject->name, c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        // The normal points back at the ray's origin, against +z.
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f) << c.what;
        EXPECT_EQ(hit.transform.get(), &hit.gameObject->transform()) << c.what;
        // The walls have a collider but no Rigidbody, so this reference stays empty.
        EXPECT_FALSE(hit.rigidbody) << c.what;
    }
    // No wall is on layer 20.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), Physics::Infinity, 1u << 20));
}

TEST_F(RaycastTest, MaximumDistanceStopsShort) {
    // The first face the default mask allows is at 9.75, between the two limits 9.5 and 9.8. The
    // ignored wall at 4.75 is nearer but does not count.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 9.5f));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 9.8f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, -1)));
    // A linecast takes an end point where a raycast takes a direction; this one ends 0.25 m before
    // the face.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(0, 0, 9.5f)));
    RaycastHit hit;
    // Cast from the far side, so it meets the back face of near at 15 + 0.25.
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 20), Vector3(0, 0, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    EXPECT_NEAR(hit.point.z, 15.25f, 1e-3f);
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), Physics::Infinity, Physics::AllLayers);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "ignored");
    EXPECT_EQ(hits[1].gameObject->name, "middle");
    EXPECT_EQ(hits[2].gameObject->name, "near");
    // Without a mask argument the Ignore Raycast wall drops out and two hits remain.
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
}

TEST_F(RaycastTest, AColliderDestroyedThisFrameNoLongerBlocks) {
    // Lets the walls go through a frame first, so the destruction below concerns colliders the
    // physics already has.
    step();
    Ref<GameObject> middle = GameObject::Find("middle");
    // Destroys the component alone; its object lives on. The cast follows with no step between, so
    // it has to skip the collider before the frame ends.
    Destroy(middle->GetComponent<BoxCollider>());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    // A whole object destroyed later in the same frame too.
    Destroy(GameObject::Find("near"));
    // Only the ignored wall is left, which the default mask skips. The same cast is repeated after
    // a step to show that the end of the frame brings nothing back.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
    step();
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreMissed) {
    Ref<GameObject> middle = GameObject::Find("middle");
    // Switches the component off, while SetActive further down switches off the whole object; both
    // must hide the collider.
    middle->GetComponent<BoxCollider>()->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    // Switched on again before near goes, so the next hit also proves that middle has returned to
    // the queries.
    middle->GetComponent<BoxCollider>()->setEnabled(true);
    GameObject::Find("near")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "middle");
    middle->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
    // Fills z from 1.5 to 2.5, in front of all three walls, on the default layer.
    GameObject& zone = box("zone", {0, 0, 2}, {4, 4, 1});
    zone.GetComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "zone");
    // The argument applies to this one query. The setting changed below alters what a query
    // without the argument does.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject->name, "middle");
    Physics::setQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "middle");
}

TEST_F(RaycastTest, CollidersFollowMovesScaleAndSizeChangesBeforeTheNextStep) {
    step();
    Ref<GameObject> middle = GameObject::Find("middle");
    // Face at 8 - 0.25 = 7.75.
    middle->transform().setPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
    // Thickness 0.5 * 4 = 2, so the face is 1 m before the centre, at 7.
    middle->transform().setLocalScale({1, 1, 4}); // 2 m thick now
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    // The offset is in local units: -0.25 * 4 = -1 puts the centre at 7 and the face at 6.
    middle->GetComponent<BoxCollider>()->setCenter({0, 0, -0.25f}); // moves 1 m back at that scale
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    // A parent's move carries its children's colliders.
    GameObject& parent = GameObject::Create("parent");
    // The parent is still at the origin here, so attaching does not shift the wall.
    middle->transform().SetParent(&parent.transform());
    parent.transform().setPosition({0, 5, 0});
    // Raised by 5, middle covers y from 3 to 7 and the ray at y = 0 passes below. The limit of 12
    // keeps the ray from reaching near at 14.75.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 12.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "middle");
}

// Between physics steps a query only looks at the transforms that changed since the last look.
// Each case changes the scene in steps, with no physics step, and casts along +z from the origin
// after each change: what it hits first (or "" for nothing) must follow every change.
TEST_F(RaycastTest, QueriesBetweenStepsSeeEveryMoveAndSwitch) {
    // One change to the scene and the name of the object the ray must hit right after it.
    struct Change {
        std::function<void()> act;
        const char* expected;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
    };
    step();
    GameObject& rig = GameObject::Create("rig"); // holds a collider two levels down
    GameObject& arm = GameObject::Create("arm");
    // Starts 30 m above the ray at z = 2. Moving rig down by 30 brings it onto the ray with its
    // face at 1.5, in front of everything else.
    GameObject& hand = box("hand", {0, 30, 2}, {1, 1, 1});
    arm.transform().SetParent(&rig.transform());
    hand.transform().SetParent(&arm.transform());
    GameObject& spare = box("spare", {0, 0, 3}, {4, 4, 0.5f});
    spare.SetActive(false);
    // Takes in the hierarchy and the switched-off spare, so from here on the queries alone have to
    // notice changes.
    step();
    auto hitName = [] {
        RaycastHit hit;
        // Uses all layers, so in the resting scene the answer is the ignored wall at 4.75.
        return Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, Physics::AllLayers)
                   ? std::string(hit.gameObject->name)
                   : std::string();
    };
    // Returns a function that moves the object when called, not when the table is built. It keeps
    // a reference to the object and a copy of the position.
    auto at = [](GameObject& go, Vector3 p) { return [&go, p] { go.transform().setPosition(p); }; };
    // The cases share one scene and run in order. Each must put back what it moved or switched, so
    // the next one starts with the ignored wall in front again.
    const Case cases[] = {
        {"a grandparent moves the collider under it, twice before a look, then back",
         {{at(rig, {0, -30, 0}), "hand"},
          {at(rig, {0, 0, 0}), "ignored"},
          {[&] {
               // At -29 the hand covers y from 0.5 to 1.5 and would be missed. Only the second
               // position, -30, puts it on the ray, so the cast must use the latest one.
               rig.transform().setPosition({0, -29, 0});
               rig.transform().setPosition({0, -30, 0});
           },
           "hand"},
          {at(rig, {0, 0, 0}), "ignored"}}},
        {"an object switched on and off without moving",
         {{[&] { spare.SetActive(true); }, "spare"}, {[&] { spare.SetActive(false); }, "ignored"}}},
        {"a wall moved in front, and another moved after the first look",
         {{at(*GameObject::Find("near"), {0, 0, 1}), "near"},
          {at(*GameObject::Find("middle"), {0, 0, 0.5f}), "middle"},
          {at(*GameObject::Find("middle"), {0, 0, 10}), "near"},
          {at(*GameObject::Find("near"), {0, 0, 15}), "ignored"}}},
        {"a child's own move under a parent that moved just before",
         {{[&] {
               // Parent and child change before a single cast. The world position is y = 30 - 30 =
               // 0 and z = 6, which puts the face at 5.5, behind the wall at 4.75.
               rig.transform().setPosition({0, -30, 0});
               hand.transform().setLocalPosition({0, 30, 6}); // behind the ignored wall
           },
           "ignored"},
          {[&] {
               // Only the child moves this time; its face comes back to z = 1.5.
               hand.transform().setLocalPosition({0, 30, 2});
           },
           "hand"},
          {at(rig, {0, 0, 0}), "ignored"}}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.changes.size(); ++i) {
            c.changes[i].act();
            EXPECT_EQ(hitName(), c.changes[i].expected) << c.what << ", change " << i;
        }
}

TEST_F(RaycastTest, SpheresCapsulesMeshesAndTerrainAreStruck) {
    sphere("ball", {0, 10, 0}, 1);
    GameObject& pill = GameObject::Create("pill");
    pill.transform().setPosition({5, 10, 0});
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    // Half of the height of 4 set below reaches from x = 5 to 3 and to 7.
    capsule.setDirection(0); // lying along x: 4 long, radius 0.5
    capsule.setHeight(4);
    GameObject& ramp = GameObject::Create("ramp");
    ramp.transform().setPosition({20, 0, 0});
    ramp.AddComponent<MeshCollider>().setPrimitive("plane");
    GameObject& ground = GameObject::Create("ground");
    ground.transform().setPosition({-100, -20, -100});
    auto& terrain = ground.AddComponent<TerrainCollider>();
    terrain.width = 200;
    terrain.length = 200;
    // Three samples a side over 200 m, so neighbours are 100 m apart and only the middle of the
    // nine is raised.
    terrain.resolution = 3;
    terrain.heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "ball");
    // Centre at 10 plus radius 1.
    EXPECT_NEAR(hit.point.y, 11, 1e-3f);
    // x = 6.9 is within the rounded end, whose centre is at 6.5 with radius 0.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0) + Vector3(6.9f, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "pill");
    // Just past the tip at x = 7. The limit ends the ray at y = 5, well above the terrain, so a
    // hit could only come from the capsule.
    EXPECT_FALSE(Physics::Raycast(Vector3(7.1f, 15, 0), Vector3(0, -1, 0), 10.0f));
    // Off the plane's centre by 2 and 3 m, so its extent is tested too; it lies at y = 0, 5 m
    // below the start.
    ASSERT_TRUE(Physics::Raycast(Vector3(22, 5, 3), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "ramp");
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // The field starts at the object's origin: its centre sample (4 high) sits at world x = z = 0.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 50, 0.5f) + Vector3(0, 0, 30), Vector3(0, -1, 0), hit,
                                 Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject->name, "ground");
    ASSERT_TRUE(Physics::Raycast(Vector3(-30, 50, -40), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "ground");
    // On the row through the peak, so the height depends on x alone: 50 of 100 m gives 4 * 0.5 =
    // 2.
    ASSERT_TRUE(Physics::Raycast(Vector3(-50, 50, 0), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, -20 + 2, 1e-3f); // halfway from the edge to the peak
    // One metre in from the edge at x = -100: 4 * 1 / 100 = 0.04.
    ASSERT_TRUE(Physics::Raycast(Vector3(-99, 50, 0), Vector3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, -20 + 0.04f, 1e-3f);
}

TEST_F(RaycastTest, ABodysCollidersReportTheBody) {
    // Placed 30 m up, clear of the walls, with its top at 30.5.
    GameObject& crate = box("crate", {0, 30, 10}, {1, 1, 1});
    auto& body = crate.AddComponent<Rigidbody>();
    body.setIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 40, 10), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject->name, "crate");
    // The hit names both the body and the collider that was struck, here two components of the
    // same object.
    EXPECT_EQ(hit.rigidbody.get(), &body);
    EXPECT_EQ(hit.collider.get(), crate.GetComponent<BoxCollider>().get());
    EXPECT_NEAR(hit.point.y, 30.5f, 1e-3f);
}

} // namespace
} // namespace physicstest
