// Where walking characters are after a number of frames, recorded from the controller as it
// moves today: walking in the open, sliding along a slanted wall, stepping up a kerb, climbing a
// ramp, walking off a ledge, two walkers meeting and one pushed out of a hanging crate it stands in. Any
// change to how Move sweeps, slides or settles shows here as a changed track.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/host/physics/physics_fixture.h"

namespace physicstest {
namespace {

// Walks its controller at a fixed speed every frame and counts the hits it is told about.
class TrackWalker : public Behaviour {
public:
    // Velocity in metres per second, not a step per frame: 2 along z over 15 frames of 1/50 s is
    // the 0.6 m of the first checkpoint.
    Vector3 speed;
    // Adds up over the whole track and is not reset at a checkpoint.
    int hits = 0;
    // Looks the controller up on its own object, so both components have to sit on the same
    // GameObject.
    void Update() override { gameObject().GetComponent<CharacterController>()->SimpleMove(speed); }
    void OnControllerColliderHit(ControllerColliderHit&) override { ++hits; }
};

// feet is where the object itself is placed; the test lifts the controller's centre above it.
struct Walk {
    Vector3 feet, speed;
};

// frame counts from the start of the track and walker is an index into Track::walkers.
struct Checkpoint {
    int frame;
    int walker;
    Vector3 position;
};

// What a walker reports once the last checkpoint has passed. hits is a total over all frames,
// while flags are read once, at the end.
struct Ending {
    int walker;
    unsigned flags;
    int hits;
};

// A box collider of the scene: centre, full edge lengths, and rotation in degrees. An euler of
// {-25, 0, 0} raises the +z end, which makes the ramp climb in the walking direction.
struct Slab {
    const char* name;
    Vector3 at, size, euler;
};

struct Track {
    const char* name;
    std::vector<Slab> scene; // on a floor whose top is at y = 0
    std::vector<Walk> walkers;
    std::vector<Checkpoint> checkpoints; // in frame order
    std::vector<Ending> endings;         // after the last checkpoint
};

// Built on the first call and shared afterwards, so the references the test holds into it stay
// valid.
const std::vector<Track>& tracks() {
    static const std::vector<Track> all = {
        {"walks across open floor",
         {},
         {{{0, 0, 0}, {1.5f, 0, 2}}},
         {{15, 0, {0.450000f, 0.008228f, 0.600000f}},
          {40, 0, {1.199999f, 0.020000f, 1.600000f}},
          {75, 0, {2.249998f, 0.008228f, 2.999998f}}},
         {{0, 0, 25}}},
        {"slides along a slanted wall",
         {{"wall", {2, 1, 2}, {0.4f, 2, 14}, {0, 30, 0}}},
         {{{0, 0, 0}, {2, 0, 1}}},
         {{15, 0, {0.301244f, 0.008228f, 0.472487f}},
          {40, 0, {0.767750f, 0.020000f, 1.280500f}},
          {75, 0, {1.420859f, 0.008228f, 2.411717f}}},
         {{0, CollidedSides, 99}}},
        {"steps up a kerb",
         {{"kerb", {0, 0.1f, 4}, {6, 0.2f, 4}, {}}},
         {{{0, 0, 0}, {0, 0, 2}}},
         {{15, 0, {0.000000f, 0.008228f, 0.600000f}},
          {40, 0, {0.000000f, 0.020000f, 1.600000f}},
          {75, 0, {0.000000f, 0.216076f, 2.986481f}}},
         {{0, 0, 30}}},
        {"climbs a walkable ramp",
         {{"ramp", {0, 0, 3}, {6, 0.2f, 8}, {-25, 0, 0}}},
         {{{0, 0, 0}, {0, 0, 2.5f}}},
         {{15, 0, {0.000000f, 0.008228f, 0.750000f}},
          {40, 0, {0.000000f, 0.020000f, 1.999999f}},
          {75, 0, {0.000000f, 0.531756f, 3.749998f}}},
         {{0, CollidedBelow, 40}}},
        {"walks off a ledge and falls",
         {{"ledge", {0, 0.75f, -2}, {4, 1.5f, 4}, {}}},
         {{{0, 1.5f, -1}, {0, 0, 2}}},
         {{15, 0, {0.000000f, 1.508228f, -0.400000f}},
          {40, 0, {0.000000f, 1.047834f, 0.600000f}},
          {75, 0, {0.000000f, 0.016076f, 1.999999f}}},
         {{0, 0, 17}}},
        {"two walkers meet head on",
         {},
         {{{0, 0, -2}, {0, 0, 1.5f}}, {{0.3f, 0, 2}, {0, 0, -1.5f}}},
         {{15, 0, {0.000000f, 0.008228f, -1.550000f}},
          {15, 1, {0.300000f, 0.008228f, 1.550000f}},
          {40, 0, {0.000000f, 0.020000f, -0.800001f}},
          {40, 1, {0.300000f, 0.020000f, 0.800001f}},
          {75, 0, {-0.304905f, 0.008228f, -0.199117f}},
          {75, 1, {0.614614f, 0.008228f, 0.215269f}}},
         {{0, CollidedSides, 49}, {1, CollidedSides, 50}}},
        {"pushed out of a hanging crate it stands in",
         {{"crate", {0.6f, 1.25f, 0}, {1, 1, 1}, {}}},
         {{{0, 0, 0}, {0, 0, 0}}},
         {{15, 0, {0.628905f, -0.000004f, 0.000042f}},
          {40, 0, {-0.407719f, -0.000000f, -0.000018f}},
          {75, 0, {-0.407719f, -0.000000f, -0.000018f}}},
         {{0, CollidedBelow, 75}}},
    };
    return all;
}

using ControllerTracksTest = PhysicsFixture;

TEST_F(ControllerTracksTest, CharactersFollowTheirRecordedTracks) {
    // The recorded values carry six decimals, so rounding in the table stays far below this.
    constexpr float kTolerance = 1e-4f; // metres
    for (const Track& track : tracks()) {
        SCOPED_TRACE(track.name);
        // Each track gets its own World, gone at the end of the iteration, so no slab or walker
        // reaches the next track. It has to exist before box() creates the floor. The fixture's
        // step() drives a different World, which is why frames are run on w directly.
        World w;
        // One metre thick and centred at -0.5, which puts the top at y = 0.
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        for (const Slab& s : track.scene)
            box(s.name, s.at, s.size)
                .transform()
                .setRotation(Quaternion::Euler(s.euler.x, s.euler.y, s.euler.z));
        std::vector<CharacterController*> controllers;
        std::vector<TrackWalker*> walkers;
        // Inside this loop w is the Walk and hides the World; after the loop w.frame means the
        // World again.
        for (const Walk& w : track.walkers) {
            GameObject& go = GameObject::Create("walker");
            go.transform().setPosition(w.feet);
            auto& cc = go.AddComponent<CharacterController>();
            // Raises the capsule so that the object's position is at the feet, the point the
            // checkpoints record.
            cc.setCenter({0, 1, 0});
            auto& walker = go.AddComponent<TrackWalker>();
            walker.speed = w.speed;
            controllers.push_back(&cc);
            walkers.push_back(&walker);
        }
        // Carries on from one checkpoint to the next. With checkpoints at 15, 40 and 75 the inner
        // loop runs 15, 25 and 35 frames. Two checkpoints on the same frame, as for the two
        // walkers, read the same state without a step between them. A checkpoint with an earlier
        // frame than its predecessor would be compared against the later state.
        int frame = 0;
        for (const Checkpoint& c : track.checkpoints) {
            while (frame < c.frame) {
                w.frame(1.0 / 50.0);
                ++frame;
            }
            const Vector3 p = controllers[size_t(c.walker)]->transform().position();
            char line[160];
            // Prints the measured position in the form of a table entry, with the f suffix on each
            // number, so a failed expectation shows the line that would match the present
            // movement.
            std::snprintf(line, sizeof line, "{%d, %d, {%.6ff, %.6ff, %.6ff}}", c.frame, c.walker, p.x, p.y,
                          p.z);
            EXPECT_NEAR(p.x, c.position.x, kTolerance) << line;
            EXPECT_NEAR(p.y, c.position.y, kTolerance) << line;
            EXPECT_NEAR(p.z, c.position.z, kTolerance) << line;
        }
        for (const Ending& e : track.endings) {
            const auto i = size_t(e.walker);
            // Flags and hits answer different questions: the walker on open floor ends with no
            // flags although it was told of 25 hits in 75 frames.
            EXPECT_EQ(controllers[i]->collisionFlags(), e.flags) << "walker " << e.walker;
            EXPECT_EQ(walkers[i]->hits, e.hits) << "walker " << e.walker;
        }
    }
}

} // namespace
} // namespace physicstest
