/*
 * Checks how world poses follow from the transform hierarchy, what reparenting keeps, and how
 * turning and moving work in local and world space. The tests build bare objects with make(),
 * change them through setters and compare results with expectNear, since rotations leave small
 * rounding errors.
 */
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

using host::Quaternion;
using host::Vector3;

// The tolerance is absolute and applies to each axis separately.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public CoreTest {
protected:
    host::Transform& make(const char* name) { return host::GameObject::Create(name).transform(); }
};

TEST_F(Transforms, ChildFollowsItsParentsMoveTurnAndScale) {
    auto& parent = make("parent");
    auto& child = make("child");
    child.SetParent(&parent);
    child.setLocalPosition({0, 0, 2});
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quaternion::Euler(0, 90, 0)); // +z turns to +x
    parent.setLocalScale({2, 2, 2});
    // The local offset of 2 along z is doubled to 4 by the scale, turned to +x and added to the
    // parent's 10, giving 14.
    expectNear(child.position(), {14, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
    const unsigned before = child.version();
    parent.setPosition({0, 0, 0});
    EXPECT_NE(child.version(), before); // caches below a moved parent notice the move
    expectNear(child.position(), {4, 0, 0});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    auto& parent = make("parent");
    parent.setPosition({5, 0, 0});
    parent.setRotation(Quaternion::Euler(0, 45, 0));
    auto& a = make("a");
    a.setPosition({1, 2, 3});
    a.SetParent(&parent);
    expectNear(a.position(), {1, 2, 3});
    auto& b = make("b");
    b.setPosition({1, 2, 3});
    // With false the local numbers stay as they are and are read relative to the new parent, so
    // the world pose changes.
    b.SetParent(&parent, false);
    expectNear(b.localPosition(), {1, 2, 3});
    expectNear(b.position(), parent.TransformPoint({1, 2, 3}));
}

TEST_F(Transforms, RotateIsLocalAndRotateAroundOrbits) {
    auto& t = make("t");
    t.setRotation(Quaternion::Euler(0, 90, 0));
    t.Rotate({90, 0, 0}); // pitch about the object's own x axis (world -z after the yaw)
    // The forward direction was +x before the pitch. A turn about the world x axis would have left
    // it there, so this result proves the turn was local.
    expectNear(t.forward(), {0, -1, 0});
    auto& orbiter = make("orbiter");
    orbiter.setPosition({2, 0, 0});
    orbiter.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about +y takes +x to -z, and the distance of 2 from the centre is kept.
    expectNear(orbiter.position(), {0, 0, -2});
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    auto& t = make("t");
    t.setEulerAngles({-30, -90, 0});
    Vector3 e = t.eulerAngles();
    // Negative angles come back with a full turn added: -30 gives 330 and -90 gives 270.
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 270, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
}

TEST_F(Transforms, TranslateInSelfOrWorldSpace) {
    auto& t = make("t");
    t.setRotation(Quaternion::Euler(0, 90, 0));
    // Without a space argument the move follows the object's own axes, and its +z points along
    // world +x after the yaw.
    t.Translate({0, 0, 1});
    expectNear(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, host::Space::World);
    expectNear(t.position(), {1, 0, 1});
}

TEST_F(Transforms, ParentingUnderADescendantIsRefused) {
    auto& a = make("a");
    auto& b = make("b");
    b.SetParent(&a);
    // This would close a loop between a and b, so the call leaves both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

} // namespace
} // namespace coretest
