// Trigger contacts between every kind of collider: fixed, fixed but moved by its transform,
// kinematic (moved by MovePosition or by its transform), dynamic, and a trigger on a child of a
// body. One side travels through the other; both sides hear enter and exit once each.
#include <algorithm>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

enum class Kind {
    Fixed,          // a collider without a body, left where it is
    FixedMoved,     // a collider without a body, moved by its transform each physics step
    KinematicMove,  // a kinematic body moved by MovePosition
    KinematicPlace, // a kinematic body moved by its transform
    Dynamic,        // a dynamic body without gravity, moved by its velocity
    ChildOfBody,    // a collider on a child of a kinematic body moved by MovePosition
};

const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Fixed:
        return "fixed";
    case Kind::FixedMoved:
        return "fixed moved";
    case Kind::KinematicMove:
        return "kinematic MovePosition";
    case Kind::KinematicPlace:
        return "kinematic transform";
    case Kind::Dynamic:
        return "dynamic";
    case Kind::ChildOfBody:
        return "child of a body";
    }
    return "?";
}

constexpr float kSpeed = 5.0f; // m/s along +x
constexpr float kStep = 0.02f; // s

// Drives its object along +x the way its kind is moved.
class Traveller : public Behaviour {
public:
    Kind kind = Kind::Fixed;
    void FixedUpdate() override {
        Transform& t = transform();
        Vector3 next = t.position() + Vector3(kSpeed * kStep, 0, 0);
        if (kind == Kind::FixedMoved || kind == Kind::KinematicPlace) t.setPosition(next);
        if (kind == Kind::KinematicMove || kind == Kind::ChildOfBody)
            gameObject().GetComponent<Rigidbody>()->MovePosition(
                gameObject().GetComponent<Rigidbody>()->position() + Vector3(kSpeed * kStep, 0, 0));
    }
};

class TriggerKindsTest : public PhysicsFixture {
protected:
    // The object whose collider takes part is named `name`; for a child of a body the body
    // is its parent.
    GameObject& make(const std::string& name, Kind kind, Vector3 at, bool trigger, bool moves) {
        GameObject* holder = nullptr;
        GameObject* body = nullptr;
        if (kind == Kind::ChildOfBody) {
            body = &GameObject::Create(name + " body");
            body->transform().setPosition(at);
            holder = &GameObject::Create(name);
            holder->transform().SetParent(&body->transform(), false);
            holder->transform().setLocalPosition({0, 0.5f, 0});
            // The body's own solid shape, kept away from the other side.
            GameObject& keel = GameObject::Create(name + " keel");
            keel.transform().SetParent(&body->transform(), false);
            keel.transform().setLocalPosition({0, -20, 0});
            keel.AddComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        } else {
            holder = &GameObject::Create(name);
            holder->transform().setPosition(at);
            body = holder;
        }
        Collider& c = trigger ? static_cast<Collider&>(holder->AddComponent<BoxCollider>())
                              : static_cast<Collider&>(holder->AddComponent<SphereCollider>());
        if (trigger)
            static_cast<BoxCollider&>(c).setSize({2, 2, 2});
        else
            static_cast<SphereCollider&>(c).setRadius(0.25f);
        c.setIsTrigger(trigger);
        if (kind != Kind::Fixed && kind != Kind::FixedMoved) {
            auto& rb = body->AddComponent<Rigidbody>();
            rb.setUseGravity(false);
            rb.setIsKinematic(kind != Kind::Dynamic);
            if (kind == Kind::Dynamic && moves) rb.setVelocity({kSpeed, 0, 0});
        }
        if (moves && kind != Kind::Dynamic) body->AddComponent<Traveller>().kind = kind;
        return *holder;
    }
};

bool carriesBody(Kind k) { return k != Kind::Fixed && k != Kind::FixedMoved; }

TEST_F(TriggerKindsTest, EveryPairWithABodyOnOneSideEntersOnceAndExitsOnce) {
    const Kind all[] = {Kind::Fixed,          Kind::FixedMoved, Kind::KinematicMove,
                        Kind::KinematicPlace, Kind::Dynamic,    Kind::ChildOfBody};
    for (Kind zoneKind : all) {
        for (Kind otherKind : all) {
            for (bool zoneMoves : {false, true}) {
                // A fixed side cannot travel; a moved one always does.
                bool otherMoves = !zoneMoves;
                Kind mover = zoneMoves ? zoneKind : otherKind;
                if (mover == Kind::Fixed) continue;
                if ((zoneMoves ? otherKind : zoneKind) == Kind::FixedMoved) continue;
                std::string what = std::string("trigger ") + nameOf(zoneKind) +
                                   (zoneMoves ? " (moving)" : "") + " with " + nameOf(otherKind) +
                                   (otherMoves ? " (moving)" : "");
                World w;
                // The moving side starts 3 m to the left of the other and ends 3 m to its right.
                GameObject& zone = make("zone", zoneKind, {zoneMoves ? -3.0f : 0.0f, 0, 0}, true, zoneMoves);
                GameObject& other =
                    make("other", otherKind, {otherMoves ? -3.0f : 0.0f, 0, 0}, false, otherMoves);
                auto& zoneLog = zone.AddComponent<ContactLog>();
                auto& otherLog = other.AddComponent<ContactLog>();
                w.frames(60, kStep); // 6 m of travel
                const bool expected = carriesBody(zoneKind) || carriesBody(otherKind);
                const auto wantZone =
                    expected ? std::vector<std::string>{"trigger enter other", "trigger exit other"}
                             : std::vector<std::string>{};
                const auto wantOther =
                    expected ? std::vector<std::string>{"trigger enter zone", "trigger exit zone"}
                             : std::vector<std::string>{};
                EXPECT_EQ(zoneLog.events, wantZone) << what;
                EXPECT_EQ(otherLog.events, wantOther) << what;
                // Some 2.25 m of overlap at 5 m/s: about 22 steps of stay.
                if (expected) {
                    EXPECT_NEAR(double(zoneLog.stays.size()), 22.0, 4.0) << what;
                    EXPECT_EQ(zoneLog.stays.size(), otherLog.stays.size()) << what;
                } else {
                    EXPECT_TRUE(zoneLog.stays.empty()) << what;
                }
                float x = (zoneMoves ? zone : other).transform().position().x;
                EXPECT_NEAR(x, 3.0f, 0.1f) << what << ": a trigger neither blocks nor is blocked";
            }
        }
    }
}

TEST_F(TriggerKindsTest, ATriggerOnARidersChildStaysOutOfTheRidersShape) {
    // A rider body resting on a floor carries a sensing volume on a child; a crate sits inside
    // that volume. The volume must neither prop the rider up nor flicker in and out.
    GameObject& floor = box("floor", {0, -0.5f, 0}, {20, 1, 20});
    (void)floor;
    GameObject& rider = box("rider", {0, 0.5f, 0}, {1, 1, 1});
    rider.AddComponent<Rigidbody>();
    GameObject& sense = GameObject::Create("sense");
    sense.transform().SetParent(&rider.transform(), false);
    sense.transform().setLocalPosition({2, 0, 0});
    auto& volume = sense.AddComponent<BoxCollider>();
    volume.setSize({2, 0.8f, 2});
    volume.setIsTrigger(true);
    auto& senseLog = sense.AddComponent<ContactLog>();
    auto& riderLog = rider.AddComponent<ContactLog>();
    GameObject& crate = sphere("crate", {2, 0.25f, 0}, 0.25f);
    crate.AddComponent<Rigidbody>().setIsKinematic(true);
    step(30);
    EXPECT_EQ(senseLog.events, std::vector<std::string>{"trigger enter crate"});
    EXPECT_EQ(senseLog.stays, std::vector<std::string>(29, "crate"));
    // The volume is its own collider: the body's contacts are the floor's, not the trigger's.
    EXPECT_EQ(std::count(riderLog.events.begin(), riderLog.events.end(), "trigger enter crate"), 0);
    EXPECT_NEAR(rider.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(volume.attachedRigidbody().get(), rider.GetComponent<Rigidbody>());
    // Moving the rider carries the volume off the crate: one exit.
    rider.GetComponent<Rigidbody>()->MovePosition({-5, 0.5f, 0});
    step(3);
    EXPECT_EQ(senseLog.events, (std::vector<std::string>{"trigger enter crate", "trigger exit crate"}));
    EXPECT_NEAR(volume.bounds().center.x, -3, 0.05f);
}

TEST_F(TriggerKindsTest, ARiderCarriedByAPlatformKeepsItsTriggerSteady) {
    // A kinematic platform carries a rider parented to it; the rider's child holds a trigger
    // resting around a post.
    GameObject& platform = box("platform", {0, 0, 0}, {6, 0.2f, 6});
    auto& deck = platform.AddComponent<Rigidbody>();
    deck.setIsKinematic(true);
    GameObject& rider = box("rider", {0, 0.6f, 0}, {1, 1, 1});
    rider.transform().SetParent(&platform.transform(), true);
    auto& riderBody = rider.AddComponent<Rigidbody>();
    riderBody.setIsKinematic(true);
    GameObject& sense = GameObject::Create("sense");
    sense.transform().SetParent(&rider.transform(), false);
    sense.transform().setLocalPosition({0, 2, 0});
    auto& volume = sense.AddComponent<BoxCollider>();
    volume.setSize({1, 1, 1});
    volume.setIsTrigger(true);
    auto& senseLog = sense.AddComponent<ContactLog>();
    sphere("post", {0, 2.6f, 0}, 0.2f);
    for (int i = 0; i < 20; ++i) {
        deck.MovePosition(deck.position() + Vector3(0, 0, 0.01f));
        step(1);
    }
    EXPECT_EQ(senseLog.events, std::vector<std::string>{"trigger enter post"});
    EXPECT_EQ(senseLog.stays, std::vector<std::string>(19, "post"));
    EXPECT_EQ(volume.attachedRigidbody().get(), &riderBody);
}

TEST_F(TriggerKindsTest, AMovedTriggerFindsASleepingBody) {
    const Kind zones[] = {Kind::FixedMoved, Kind::KinematicPlace, Kind::KinematicMove};
    for (Kind zoneKind : zones) {
        World w;
        GameObject& floor = box("floor", {0, -0.5f, 0}, {40, 1, 40});
        (void)floor;
        GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1});
        auto& body = crate.AddComponent<Rigidbody>();
        w.frames(5, kStep);
        body.Sleep();
        ASSERT_TRUE(body.IsSleeping());
        GameObject& zone = make("zone", zoneKind, {-3, 1.1f, 0}, true, true); // clear of the floor
        auto& zoneLog = zone.AddComponent<ContactLog>();
        w.frames(60, kStep);
        EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"trigger enter crate", "trigger exit crate"}))
            << nameOf(zoneKind);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << nameOf(zoneKind);
    }
}

TEST_F(TriggerKindsTest, ATriggerCarriedByABodyIsWhereTheBodyIsInTheSameStep) {
    struct Case {
        const char* what;
        bool onChild;   // the trigger sits on a child of the body, else on the body's object
        bool kinematic; // else a dynamic body, placed by MovePosition all the same
        bool byTarget;  // moved by MovePosition, else by setting its transform
    };
    const Case cases[] = {
        {"own object, kinematic, MovePosition", false, true, true},
        {"child, kinematic, MovePosition", true, true, true},
        {"own object, kinematic, transform", false, true, false},
        {"child, kinematic, transform", true, true, false},
        {"child, dynamic, MovePosition", true, false, true},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& carrier = GameObject::Create("carrier");
        carrier.transform().setPosition({-10, 0, 0});
        auto& body = carrier.AddComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setIsKinematic(c.kinematic);
        GameObject* holder = &carrier;
        if (c.onChild) {
            holder = &GameObject::Create("zone");
            holder->transform().SetParent(&carrier.transform(), false);
            holder->transform().setLocalPosition({0, 1, 0});
        }
        auto& volume = holder->AddComponent<BoxCollider>();
        volume.setIsTrigger(true);
        auto& log = holder->AddComponent<ContactLog>();
        sphere("post", {0, c.onChild ? 1.0f : 0.0f, 0}, 0.2f);
        w.frames(2, kStep);
        ASSERT_TRUE(log.events.empty()) << c.what;
        // One step takes the body onto the post and the next takes it away again.
        for (float x : {0.0f, 10.0f}) {
            if (c.byTarget)
                body.MovePosition({x, 0, 0});
            else
                carrier.transform().setPosition({x, 0, 0});
            w.frames(1, kStep);
        }
        EXPECT_EQ(log.events, (std::vector<std::string>{"trigger enter post", "trigger exit post"}))
            << c.what;
    }
}

} // namespace
} // namespace physicstest
