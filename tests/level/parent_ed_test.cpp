// Riding a moving platform: the rider becomes the platform's child while the platform is in its
// trigger, goes back to the scene root when it leaves, keeps its place in the world both times,
// and goes with a removed platform only while it is still riding.
#include "level/parent_ed.h"
#include "level_fixture.h"

namespace {

using game::ParentEd;
using host::Vector3;

class ParentEdTest : public leveltest::LevelTest {
protected:
    // The rider carries a kinematic body of its own, as a rider does (a player's controller, a
    // crate's body): a trigger without one would become part of the platform's body once it
    // rides, and a body's own parts report no contacts with each other.
    void build(const std::string& platformTag = "platform") {
        platform = &mover("Lift", platformTag, {0, 0, 0}, {4, 0.5f, 4});
        rider = &volume("Crate", {0.5f, 0.5f, 0.25f}, {1, 1, 1});
        rider->AddComponent<host::Rigidbody>().setIsKinematic(true);
        rider->AddComponent<ParentEd>();
        frames(2);
    }
    Vector3 riderAt() const { return rider->transform().position(); }

    host::GameObject* platform = nullptr;
    host::GameObject* rider = nullptr;
};

TEST_F(ParentEdTest, ARiderMovesWithThePlatformAndKeepsItsPlaceWhenItBoards) {
    build();
    ASSERT_EQ(rider->transform().parent(), &platform->transform());
    EXPECT_LT(Vector3::Distance(riderAt(), {0.5f, 0.5f, 0.25f}), 1e-5f) << "boarding does not move it";
    platform->transform().setPosition({3, 2, 0});
    frame();
    EXPECT_LT(Vector3::Distance(riderAt(), {3.5f, 2.5f, 0.25f}), 1e-4f);
    platform->transform().setRotation(host::Quaternion::Euler(0, 90, 0));
    frame();
    EXPECT_EQ(rider->transform().parent(), &platform->transform()) << "still overlapping";
}

TEST_F(ParentEdTest, OnlyCollidersTaggedPlatformAreRidden) {
    struct Case {
        const char* tag;
        bool rides;
    };
    for (const Case c : {Case{"platform", true}, Case{"Platform", false}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        host::World scene;
        build(c.tag);
        EXPECT_EQ(rider->transform().parent() == &platform->transform(), c.rides);
    }
}

TEST_F(ParentEdTest, SteppingOffDetachesToTheRootWhereTheRiderStands) {
    build();
    platform->transform().setPosition({2, 1, 0});
    frame();
    ASSERT_EQ(rider->transform().parent(), &platform->transform());
    rider->transform().setPosition({10, 1.5f, 0}); // the rider walks off
    frames(2);
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_LT(Vector3::Distance(riderAt(), {10, 1.5f, 0}), 1e-4f);
    platform->transform().setPosition({4, 1, 0});
    frame();
    EXPECT_LT(Vector3::Distance(riderAt(), {10, 1.5f, 0}), 1e-4f) << "no longer carried";
}

TEST_F(ParentEdTest, RemovingThePlatformTakesOnlyARiderStillAboard) {
    struct Case {
        const char* what;
        bool stepsOffFirst;
    };
    for (const Case c : {Case{"still aboard", false}, Case{"stepped off", true}}) {
        SCOPED_TRACE(c.what);
        host::World scene;
        build();
        ASSERT_EQ(rider->transform().parent(), &platform->transform());
        if (c.stepsOffFirst) {
            rider->transform().setPosition({10, 0.5f, 0});
            frames(2);
            ASSERT_EQ(rider->transform().parent(), nullptr);
        }
        host::Ref<host::GameObject> riderRef(rider);
        host::Destroy(platform);
        frames(2);
        EXPECT_EQ(bool(riderRef), c.stepsOffFirst);
    }
}

} // namespace
