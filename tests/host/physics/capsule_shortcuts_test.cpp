// The controller's shortcuts against the general solver: on a table of poses (hits, near misses,
// edges and corners, turned and tilted boxes, scaled shapes) every sure answer a shortcut gives
// must be the answer the convex sweep or the contact test gives, and the everyday cases (a
// capsule out of reach, a capsule landing on a floor) must be answered without the solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "host/physics/capsule_shortcuts.h"

namespace physicstest {
namespace {

using host::capsuleClearOf;
using host::capsuleDropOntoBox;
using host::DropAnswer;
using host::DropHit;
using host::UprightCapsule;

// kHalfHeight covers only the straight part between the cap centres: 2 * (0.5 + 0.4) = 1.8.
// Bullet's capsule constructor wants that part's full length, hence the 2 * kHalfHeight wherever
// one is built.
constexpr float kRadius = 0.4f, kHalfHeight = 0.5f; // a soldier: 1.8 m tall

enum class Kind { Box, Sphere, Capsule };

// One row's obstacle as plain data. makeShape turns kind, size and scaling into a Bullet shape,
// and poseOf turns at and euler into its transform, so the tables can be written without owning
// any Bullet objects.
struct Shape {
    Kind kind;
    btVector3 size;    // box half extents; sphere radius in x; capsule radius, half height
    btVector3 scaling; // the shape's own scaling
    btVector3 at;
    btVector3 euler; // degrees, about z, then y, then x as Bullet composes them
};

std::unique_ptr<btCollisionShape> makeShape(const Shape& s) {
    std::unique_ptr<btCollisionShape> shape;
    if (s.kind == Kind::Box) {
        auto box = std::make_unique<btBoxShape>(s.size);
        // Set by hand so that thin boxes such as the kerb carry the same margin as thick ones. The
        // margin lies within the half extents, so the box does not grow by it.
        box->setMargin(0.04f);
        shape = std::move(box);
    } else if (s.kind == Kind::Sphere) {
        shape = std::make_unique<btSphereShape>(s.size.x());
    } else {
        shape = std::make_unique<btCapsuleShape>(s.size.x(), 2 * s.size.y());
    }
    // Applied after construction, so size stays the unscaled measure: the scaled slab's {1, 0.1,
    // 1} with {2, 1, 0.5} becomes half extents of 2, 0.1 and 0.5.
    shape->setLocalScaling(s.scaling);
    return shape;
}

btTransform poseOf(const Shape& s) {
    btQuaternion q;
    // Bullet takes the angles in the order z, y, x and in radians; passing them as x, y, z would
    // turn the ramp and the wall about the wrong axes.
    q.setEulerZYX(s.euler.z() * SIMD_RADS_PER_DEG, s.euler.y() * SIMD_RADS_PER_DEG,
                  s.euler.x() * SIMD_RADS_PER_DEG);
    return btTransform(q, s.at);
}

// A shape of the table standing in the world as a collision object of its own.
struct Placed {
    explicit Placed(const Shape& s) : shape(makeShape(s)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(poseOf(s));
    }
    // Declared before the object so that it is destroyed after it: the object holds only a plain
    // pointer to the shape.
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
};

// The general solver's answer to a sweep of the capsule, as the controller's sweep asks it.
struct SolverHit {
    // The defaults describe a sweep that met nothing: the full motion was travelled, and normal
    // and point carry no meaning.
    bool hit = false;
    float fraction = 1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

// Queries the one object directly, with no world or broadphase around it, so the result concerns
// just this pair. Both transforms keep the identity rotation because the capsule stays upright,
// and the final 0 allows no penetration.
SolverHit solverSweep(btCollisionObject& object, const btVector3& a, const btVector3& b) {
    btCapsuleShape capsule(kRadius, 2 * kHalfHeight);
    const btTransform from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b);
    btCollisionWorld::ClosestConvexResultCallback cb(a, b);
    btCollisionWorld::objectQuerySingle(&capsule, from, to, &object, object.getCollisionShape(),
                                        object.getWorldTransform(), cb, 0);
    SolverHit out;
    out.hit = cb.hasHit();
    if (out.hit) {
        out.fraction = float(cb.m_closestHitFraction);
        out.normal = cb.m_hitNormalWorld;
        out.point = cb.m_hitPointWorld;
    }
    return out;
}

// The deepest overlap the contact test finds between the capsule standing at c and the object.
float solverDepth(btCollisionObject& object, const btVector3& c) {
    // A throwaway world, needed because contactPairTest finds its collision algorithm through the
    // world's dispatcher. Neither object is added to it, so nothing has to be removed afterwards.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btCapsuleShape capsule(kRadius, 2 * kHalfHeight);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    struct Deepest : btCollisionWorld::ContactResultCallback {
        float depth = 0;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet reports overlap as a negative distance, so the sign is flipped. Contacts at
            // -0.02 and 0.01 give a depth of 0.02, and a pair that is merely close keeps the
            // initial 0.
            depth = std::max(depth, -float(cp.getDistance()));
            return 0;
        }
    } deepest;
    world.contactPairTest(&probe, &object, deepest);
    return deepest.depth;
}

// The centre sits half a metre below zero, which puts the top at y = 0. A capsule centred at y =
// 0.9 therefore just touches it.
const Shape kFloor{Kind::Box, {20, 0.5f, 20}, {1, 1, 1}, {0, -0.5f, 0}, {0, 0, 0}};
const Shape kKerb{Kind::Box, {1, 0.1f, 1}, {1, 1, 1}, {0, 0.1f, 0}, {0, 0, 0}};
const Shape kTurnedWall{Kind::Box, {0.2f, 1, 3}, {1, 1, 1}, {2, 1, 0}, {0, 30, 0}};
// Tilted by 25 degrees, so the contact normal is not straight up and the capsule does not land on
// its lowest point.
const Shape kRamp{Kind::Box, {3, 0.1f, 4}, {1, 1, 1}, {0, 0, 0}, {-25, 0, 0}};
// The quarter turn about z stands the box's x axis upright: its top is at y = 0.1 and it reaches 2
// m out along x and z. A shortcut that took the local y faces for top and bottom would fail here.
const Shape kOnItsSide{Kind::Box, {0.1f, 2, 2}, {1, 1, 1}, {0, 0, 0}, {0, 0, 90}};
// Turned by 180 degrees, so the face that looks up, at y = 1, is the one on the local negative y
// side.
const Shape kUpsideDown{Kind::Box, {1, 0.5f, 1}, {1, 1, 1}, {0, 0.5f, 0}, {180, 0, 0}};
const Shape kScaledSlab{Kind::Box, {1, 0.1f, 1}, {2, 1, 0.5f}, {0, 0, 0}, {0, 0, 0}};
const Shape kBall{Kind::Sphere, {0.5f, 0, 0}, {1, 1, 1}, {0, 0.5f, 0}, {0, 0, 0}};
const Shape kStandingCapsule{Kind::Capsule, {0.4f, 0.5f, 0}, {1, 1, 1}, {0, 0.9f, 0}, {0, 45, 0}};
const Shape kLyingCapsule{Kind::Capsule, {0.3f, 1, 0}, {1, 1, 1}, {0, 0.3f, 0}, {0, 0, 90}};

constexpr DropAnswer kHit = DropAnswer::Hit, kMiss = DropAnswer::Miss, kAsk = DropAnswer::Unknown;

// One motion with the answer expected from each shortcut and from the solver. The three are
// separate because a shortcut may decline to answer where the solver has a definite result.
struct SweepCase {
    const char* what;
    Shape shape;
    btVector3 from, motion; // capsule centre
    bool clear;             // expected of capsuleClearOf
    DropAnswer drop;        // expected of capsuleDropOntoBox (straight-down motions)
    bool solverHits;        // what the solver says (so the table itself stays honest)
};

TEST(CapsuleShortcutsTest, SweepShortcutsAgreeWithTheSolver) {
    // Centres: a standing capsule's centre is 0.9 above its feet.
    const SweepCase cases[] = {
        {"steps up off the floor", kFloor, {0, 0.92f, 0}, {0, 0.3f, 0}, true, kAsk, false},
        {"walks across above the floor", kFloor, {0, 1.22f, 0}, {0.05f, 0, 0.03f}, true, kAsk, false},
        {"settles short of the floor", kFloor, {0, 1.22f, 0}, {0, -0.3039f, 0}, true, kMiss, false},
        {"lands on the floor", kFloor, {3, 1.2082f, -2}, {0, -0.3118f, 0}, false, kHit, true},
        {"lands from high up", kFloor, {-7, 5, 11}, {0, -5, 0}, false, kHit, true},
        {"drops to a millimetre above", kFloor, {0, 1.22f, 0}, {0, -0.3195f, 0}, false, kMiss, false},
        {"starts touching the floor", kFloor, {0, 0.9005f, 0}, {0, -0.1f, 0}, false, kAsk, true},
        {"lands on the middle of a kerb", kKerb, {0, 1.5f, 0}, {0, -0.5f, 0}, false, kHit, true},
        {"lands by a kerb's rounded rim", kKerb, {0.99f, 1.5f, 0}, {0, -0.5f, 0}, false, kAsk, true},
        {"lands across a kerb's corner", kKerb, {1.2f, 1.5f, 1.2f}, {0, -0.7f, 0}, false, kAsk, true},
        {"drops past a kerb's corner", kKerb, {1.5f, 1.5f, 1.5f}, {0, -0.5f, 0}, true, kAsk, false},
        {"lands on a ramp", kRamp, {0, 2, 1}, {0, -2, 0}, false, kHit, true},
        {"lands on a box on its side", kOnItsSide, {0.5f, 1.5f, 0.5f}, {0, -0.6f, 0}, false, kHit, true},
        {"lands on an upside-down box", kUpsideDown, {0.2f, 2, -0.3f}, {0, -1.5f, 0}, false, kHit, true},
        {"lands on a scaled slab", kScaledSlab, {1.5f, 1.5f, 0.2f}, {0, -1, 0}, false, kHit, true},
        {"drops beside a scaled slab", kScaledSlab, {2.5f, 1.5f, 0}, {0, -1, 0}, true, kAsk, false},
        {"reaches a scaled slab's short side", kScaledSlab, {0, 1.5f, 0.85f}, {0, -1, 0}, false, kAsk, true},
        {"walks past a turned wall", kTurnedWall, {2.13f, 0.9f, 2.23f}, {0, 0, 0.1f}, true, kAsk, false},
        {"walks a hair clear of a turned wall",
         kTurnedWall,
         {1.4791f, 0.9f, 0.30075f},
         {0.1f, 0, 0.1732f},
         false,
         kAsk,
         false},
        {"walks into a turned wall", kTurnedWall, {1, 0.9f, 0}, {0.6f, 0, 0}, false, kAsk, true},
        {"passes a ball", kBall, {1.2f, 0.9f, -1}, {0, 0, 2}, true, kAsk, false},
        {"passes a ball on a slant", kBall, {1, 0.9f, -0.3f}, {-0.7f, 0, -0.7f}, true, kAsk, false},
        {"walks into a ball", kBall, {1.2f, 0.9f, 0}, {-1, 0, 0}, false, kAsk, true},
        {"drops onto a ball", kBall, {0, 2.5f, 0}, {0, -1, 0}, false, kAsk, true},
        {"passes another walker", kStandingCapsule, {1, 0.9f, -1}, {0, 0, 2}, true, kAsk, false},
        {"walks alongside another walker", kStandingCapsule, {0.85f, 0.9f, -1}, {0, 0, 2}, true, kAsk, false},
        {"walks past a lying capsule's end", kLyingCapsule, {1.8f, 0.9f, -1}, {0, 0, 2}, true, kAsk, false},
        {"walks into a lying capsule's end", kLyingCapsule, {1.6f, 0.9f, -1}, {0, 0, 2}, false, kAsk, true},
        {"walks into another walker", kStandingCapsule, {1.5f, 0.9f, 0}, {-1, 0, 0}, false, kAsk, true},
    };
    const UprightCapsule capsule{kRadius, kHalfHeight};
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Placed placed(c.shape);
        btCollisionObject& object = placed.object;
        const btVector3 to = c.from + c.motion;
        const SolverHit solver = solverSweep(object, c.from, to);
        // Checks the table before the shortcuts are judged by it. A failing ASSERT leaves the
        // whole test, so the rows after it are not run.
        ASSERT_EQ(solver.hit, c.solverHits);

        const bool clear = capsuleClearOf(capsule, c.from, to, object, host::kSweepClearance);
        EXPECT_EQ(clear, c.clear);
        // Only a true answer makes a promise. False means "not shown to be clear", as in the row a
        // hair clear of the turned wall, where the solver finds no hit either.
        if (clear) {
            EXPECT_FALSE(solver.hit) << "a sweep called clear touches";
        }

        DropHit drop;
        const DropAnswer answer = capsuleDropOntoBox(capsule, c.from, to, object, drop);
        EXPECT_EQ(answer, c.drop);
        if (answer == DropAnswer::Miss) {
            EXPECT_FALSE(solver.hit) << "a drop called a miss touches";
        }
        // The solver's fraction, normal and point mean something only after a hit. A wrong Hit on
        // a row without one has already failed the check against c.drop.
        if (answer == DropAnswer::Hit && solver.hit) {
            // The fraction is relative to the motion: on the 5 m drop, 1e-5 amounts to 0.05 mm.
            EXPECT_NEAR(drop.fraction, solver.fraction, 1e-5f);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(drop.normal[k], solver.normal[k], 1e-4f) << "normal " << k;
                EXPECT_NEAR(drop.point[k], solver.point[k], 1e-4f) << "point " << k;
            }
        }
    }
}

// A capsule at rest, so there is one position instead of a motion and no drop answer to expect.
struct StandCase {
    const char* what;
    Shape shape;
    btVector3 at; // capsule centre
    bool clear;
    bool solverPushes; // the contact test finds more than a tenth of a millimetre of overlap
};

// False may again be cautious. Beside the kerb's corner the gaps are 0.3, 0.3 and 0.2 up to the
// lower cap centre, about 0.47 in all and more than the radius 0.4, yet the expected answer is not
// clear. At the kerb's edge, gaps of 0.2 and 0.2 give about 0.28, a real overlap.
TEST(CapsuleShortcutsTest, StandingClearOfAShapeMeansTheContactTestFindsNoOverlap) {
    const StandCase cases[] = {
        {"standing on the floor", kFloor, {0, 0.92f, 0}, true, false},
        {"just above the floor", kFloor, {0, 0.9001f, 0}, true, false},
        {"sunk into the floor", kFloor, {0, 0.85f, 0}, false, true},
        {"beside a kerb's corner", kKerb, {1.3f, 0.9f, 1.3f}, false, false},
        {"well beside a kerb", kKerb, {1.5f, 0.9f, 0}, true, false},
        {"standing in a kerb's edge", kKerb, {1.2f, 0.9f, 0}, false, true},
        {"beside a turned wall's end", kTurnedWall, {3.217f, 0.9f, 3.1079f}, false, false},
        {"off a turned wall's end", kTurnedWall, {3.75f, 0.9f, 3.031f}, true, false},
        {"leaning into a turned wall", kTurnedWall, {1.5f, 0.9f, 0}, false, true},
        {"under a scaled slab's long side", kScaledSlab, {1.8f, -0.6f, 0}, false, true},
        {"beside a scaled slab's short side", kScaledSlab, {0, 0.9f, 1}, true, false},
        {"against a ball", kBall, {0.85f, 0.9f, 0}, false, true},
        {"clear of a ball", kBall, {0.95f, 0.9f, 0}, true, false},
        {"in another walker", kStandingCapsule, {0.7f, 0.9f, 0}, false, true},
        {"beside another walker", kStandingCapsule, {0.81f, 0.9f, 0}, true, false},
        {"in the end of a lying capsule", kLyingCapsule, {1.6f, 0.9f, 0}, false, true},
        {"beside the end of a lying capsule", kLyingCapsule, {1.75f, 0.9f, 0}, true, false},
    };
    const UprightCapsule capsule{kRadius, kHalfHeight};
    for (const StandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Placed placed(c.shape);
        btCollisionObject& object = placed.object;
        const float depth = solverDepth(object, c.at);
        // Depths up to a tenth of a millimetre count as touching, which keeps rounding in the
        // contact test from deciding a row.
        ASSERT_EQ(depth > 1e-4f, c.solverPushes) << "depth " << depth;
        // Equal start and end make the sweep a standing check, and a clearance of 0 asks about
        // bare overlap. That is why a gap of 0.0001 above the floor counts as clear here.
        const bool clear = capsuleClearOf(capsule, c.at, c.at, object, 0);
        EXPECT_EQ(clear, c.clear);
        if (clear) {
            EXPECT_LE(depth, 1e-4f) << "a capsule called clear overlaps";
        }
    }
}

} // namespace
} // namespace physicstest
