#include <algorithm>
#include <cmath>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

class HitLog : public Behaviour {
public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(ControllerColliderHit& h) override { hits.push_back(h); }
};

// Walks its controller at a fixed speed every frame.
class Walker : public Behaviour {
public:
    Vector3 speed;
    bool grounded = false;
    void Update() override { grounded = gameObject().GetComponent<CharacterController>()->SimpleMove(speed); }
};

class ControllerTest : public PhysicsFixture {
protected:
    // A floor whose top is at y = 0; the controller stands on it with its feet at its origin.
    void SetUp() override { box("floor", {0, -0.5f, 0}, {40, 1, 40}); }
    CharacterController& walker(Vector3 feet, Vector3 speed) {
        GameObject& go = GameObject::Create("player");
        go.transform().setPosition(feet);
        auto& cc = go.AddComponent<CharacterController>();
        cc.setCenter({0, 1, 0});
        go.AddComponent<Walker>().speed = speed;
        return cc;
    }
};

TEST_F(ControllerTest, StandsGroundedOnTheFloor) {
    CharacterController& cc = walker({0, 0.5f, 0}, {0, 0, 0});
    step(30);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(cc.collisionFlags() & CollidedBelow);
    EXPECT_NEAR(cc.transform().position().y, 0, 0.05f);
    EXPECT_TRUE(cc.gameObject().GetComponent<Walker>()->grounded);
}

TEST_F(ControllerTest, ItsOwnChildCollidersNeverBlockIt) {
    // A character's own hit volumes below it (a head, a limb two levels down) move with it.
    struct Case {
        const char* what;
        int depth; // levels between the controller's object and the volume's
    };
    for (Case c : {Case{"a child's volume", 1}, Case{"a grandchild's volume", 2}}) {
        CharacterController& cc = walker({0, 0, 0}, {0, 0, 2});
        Transform* parent = &cc.transform();
        for (int i = 1; i < c.depth; ++i) {
            GameObject& joint = GameObject::Create("joint");
            joint.transform().SetParent(parent, false);
            parent = &joint.transform();
        }
        GameObject& head = sphere("head", {0, 1.7f, 0.05f}, 0.15f);
        head.transform().SetParent(parent, true);
        step(100); // 2 s at 2 m/s
        EXPECT_GT(cc.transform().position().z, 3.5f) << c.what;
        EXPECT_NEAR(cc.transform().position().y, 0, 0.05f) << c.what;
        Destroy(&cc.gameObject());
        step(1);
    }
}

TEST_F(ControllerTest, AnotherCharactersChildColliderStillBlocks) {
    GameObject& other = GameObject::Create("other");
    other.transform().setPosition({0, 0, 3});
    GameObject& chest = box("chest", {0, 1, 3}, {2, 2, 0.4f});
    chest.transform().SetParent(&other.transform(), true);
    CharacterController& cc = walker({0, 0, 0}, {0, 0, 2});
    step(100);
    EXPECT_NEAR(cc.transform().position().z, 2.8f - cc.radius(), 0.05f);
}

TEST_F(ControllerTest, WalksUpAStepLowerThanStepOffset) {
    box("step", {0, 0.125f, 5}, {4, 0.25f, 4}); // top at 0.25, from z = 3 to 7
    CharacterController& cc = walker({0, 0, 0}, {0, 0, 2});
    step(150); // 3 s at 2 m/s
    Vector3 p = cc.transform().position();
    EXPECT_GT(p.z, 5.5f);
    EXPECT_NEAR(p.y, 0.25f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(ControllerTest, AStepTallerThanStepOffsetBlocks) {
    box("ledge", {0, 0.5f, 5}, {4, 1, 4}); // top at 1, face at z = 3
    CharacterController& cc = walker({0, 0, 0}, {0, 0, 2});
    step(150);
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.z, 3 - cc.radius(), 0.05f);
    EXPECT_NEAR(p.y, 0, 0.05f);
    EXPECT_TRUE(cc.collisionFlags() & CollidedSides);
}

TEST_F(ControllerTest, SlidesAlongAWallAndReportsTheHit) {
    GameObject& wall = box("wall", {2, 1, 0}, {1, 2, 40}); // face at x = 1.5
    CharacterController& cc = walker({0, 0, 0}, {2, 0, 2});
    auto& log = cc.gameObject().AddComponent<HitLog>();
    step(100); // 2 s
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.x, 1.5f - cc.radius(), 0.05f);
    EXPECT_NEAR(p.z, 4, 0.1f); // the along-wall part of the motion is kept
    EXPECT_TRUE(cc.isGrounded());
    auto wallHit = std::find_if(log.hits.begin(), log.hits.end(),
                                [&](const ControllerColliderHit& h) { return h.gameObject.get() == &wall; });
    ASSERT_NE(wallHit, log.hits.end());
    EXPECT_NEAR(wallHit->normal.x, -1, 1e-3f);
    EXPECT_NEAR(wallHit->point.x, 1.5f, 0.02f);
    EXPECT_GT(wallHit->moveDirection.x, 0.5f);
    EXPECT_EQ(wallHit->controller.get(), &cc);
    EXPECT_EQ(wallHit->collider.get(), wall.GetComponent<BoxCollider>().get());
    EXPECT_NEAR(cc.velocity().z, 2, 0.1f);
}

TEST_F(ControllerTest, SlopesSteeperThanTheLimitAreWalls) {
    struct Case {
        float angle;
        bool climbs;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        World w;
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& ramp = box("ramp", {0, 0, 6}, {6, 0.2f, 8});
        ramp.transform().setRotation(Quaternion::Euler(-c.angle, 0, 0)); // rising towards +z
        CharacterController& cc = walker({0, 0, 0}, {0, 0, 2});
        w.frames(250, 0.02); // 10 m of walking: 4 m up the ramp when it can
        EXPECT_EQ(cc.transform().position().y > 1, c.climbs)
            << c.angle << " at " << cc.transform().position().y;
    }
}

TEST_F(ControllerTest, FallsWhenWalkingOffAnEdgeAndPushesAMoveThroughIfUnhindered) {
    GameObject& go = GameObject::Create("free");
    go.transform().setPosition({0, 10, 0});
    auto& cc = go.AddComponent<CharacterController>();
    unsigned flags = cc.Move({1, 0, 0});
    EXPECT_EQ(flags, unsigned(CollisionFlagsNone));
    EXPECT_NEAR(go.transform().position().x, 1, 1e-5f);
    EXPECT_FALSE(cc.isGrounded());
    cc.Move({0, -20, 0}); // down onto the floor: stops on it (its capsule bottom at y = 0)
    EXPECT_NEAR(go.transform().position().y, 1, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(ControllerTest, RaysAndBodiesMeetTheController) {
    CharacterController& cc = walker({0, 0, 0}, {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider.get(), &cc);
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    GameObject& ball = sphere("ball", {0, 4, 0}, 0.25f);
    ball.AddComponent<Rigidbody>();
    auto& log = ball.AddComponent<ContactLog>();
    step(60);
    EXPECT_NEAR(cc.transform().position().y, 0, 0.05f); // a body never pushes the controller
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events[0], "collision enter player");
    // It rolled off the round head, but never into the capsule.
    Vector3 p = ball.transform().position();
    float fromAxis = std::sqrt(p.x * p.x + p.z * p.z);
    EXPECT_TRUE(fromAxis > 0.7f || p.y > 2.2f) << fromAxis << " " << p.y;
}

// Right after a move, before any step, what asks the world finds the controller where it went.
TEST_F(ControllerTest, QueriesRightAfterAMoveFindTheControllerWhereItWent) {
    CharacterController& cc = walker({0, 0.02f, 0}, {0, 0, 0});
    step(1);
    cc.Move({2, 0, 0});
    struct Case {
        const char* what;
        Vector3 from;
        bool hitsIt;
    };
    const Case cases[] = {
        {"a ray at where it stands now", {2, 1, -5}, true},
        {"a ray at where it stood", {0, 1, -5}, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool struck = Physics::Raycast(c.from, Vector3(0, 0, 1), hit, 10);
        EXPECT_EQ(struck && hit.collider.get() == &cc, c.hitsIt) << c.what;
    }
    EXPECT_NEAR(cc.bounds().center.x, 2, 1e-3f);
    // A second move starts from there too.
    cc.Move({1, 0, 0});
    EXPECT_NEAR(cc.bounds().center.x, 3, 1e-3f);
}

// A wall across the walker's path, its face 0.03 m in front of the capsule.
GameObject& wallAcross(float faceZ = 0.53f) {
    GameObject& go = GameObject::Create("wall");
    go.transform().setPosition({0, 1, faceZ + 0.1f});
    go.AddComponent<BoxCollider>().setSize({4, 2, 0.2f});
    return go;
}

// Two moves one after the other with no step between (a soldier's fall, then its walk): what
// changes in the world between them is met by the second.
TEST_F(ControllerTest, TheSecondOfTwoMovesInAStepMeetsWhatChangedBetweenThem) {
    enum class Wall { None, InPath, Far, Off, OtherLayer };
    struct Case {
        const char* what;
        Wall start;
        void (*between)(GameObject* wall);
        bool blocked;
    };
    const Case cases[] = {
        {"no wall", Wall::None, [](GameObject*) {}, false},
        {"a wall that stays", Wall::InPath, [](GameObject*) {}, true},
        {"a wall is made", Wall::None, [](GameObject*) { wallAcross(); }, true},
        {"a wall is moved into the path", Wall::Far,
         [](GameObject* w) {
             w->transform().setPosition({0, 1, 0.63f});
         },
         true},
        {"a wall is moved out of the path", Wall::InPath,
         [](GameObject* w) {
             w->transform().setPosition({0, 1, 3});
         },
         false},
        {"a wall is switched on", Wall::Off, [](GameObject* w) { w->SetActive(true); }, true},
        {"a wall is switched off", Wall::InPath, [](GameObject* w) { w->SetActive(false); }, false},
        {"a wall is destroyed", Wall::InPath, [](GameObject* w) { Destroy(w->GetComponent<BoxCollider>()); },
         false},
        {"a wall's layer starts to collide", Wall::OtherLayer, [](GameObject* w) { w->layer = 0; }, true},
        {"a wall's layer stops colliding", Wall::InPath, [](GameObject* w) { w->layer = 5; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        PhysicsWorld::of(w).setLayersCollide(0, 5, false);
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& go = GameObject::Create("soldier");
        go.transform().setPosition({0, 0.02f, 0});
        auto& cc = go.AddComponent<CharacterController>();
        cc.setCenter({0, 1, 0});
        GameObject* wall = c.start == Wall::None ? nullptr : &wallAcross();
        if (c.start == Wall::Far) wall->transform().setPosition({0, 1, 3});
        if (c.start == Wall::Off) wall->SetActive(false);
        if (c.start == Wall::OtherLayer) wall->layer = 5;
        cc.Move({0, -0.001f, 0}); // the first look around
        c.between(wall);
        cc.Move({0, 0, 0.05f});
        const float z = cc.transform().position().z;
        if (c.blocked)
            EXPECT_LT(z, 0.02f);
        else
            EXPECT_NEAR(z, 0.05f, 1e-4f);
    }
}

} // namespace
} // namespace physicstest
