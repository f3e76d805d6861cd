// The troop helicopter: the flight step of its two legs, the director's timetable on game
// time, the reduced director, and the class-wide departure order.
#include <map>
#include <string>

#include "air_fixture.h"
#include "enemies/air/heli_ai.h"
#include "enemies/air/heli_ai_return.h"
#include "enemies/air/heli_enemy_instantiate.h"
#include "enemies/air/heli_script_invoke.h"
#include "enemies/air/heli_soldier_ai.h"

namespace {

using airtest::AirTest;
using airtest::frame60;
using game::HeliAI;
using game::HeliAIReturn;
using game::HeliEnemyInstantiate;
using game::HeliScriptInvoke;
using game::HeliScriptInvoke1;
using game::HeliSoldierAI;
using host::Vector3;

// ---- the flight step

struct FlightCase {
    const char* what;
    bool arrival; // HeliAI, else HeliAIReturn
    Vector3 start, marker;
    // The marker is not the goal itself. The arrival leg aims this distance below the marker and
    // the departure leg the same distance above it: with a marker at height 30 and a distance of
    // 10, the arrival goal is at 20.
    float verticalDistance, maxMovementSpeed;
    Vector3 after; // position after one frame of 0.1 s
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.what; }

class FlightStepTest : public AirTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightStepTest, OneFrameTakesTheComponentWiseMinimumOfBothSteps) {
    const FlightCase& c = GetParam();
    host::GameObject& heli = makeAt("Heli", c.start);
    host::GameObject& marker = makeAt("Marker", c.marker);
    // The two legs are separate classes with fields of the same names, so the set-up is written
    // out twice.
    if (c.arrival) {
        auto& leg = heli.AddComponent<HeliAI>();
        leg.target = &marker.transform();
        leg.verticalDistance = c.verticalDistance;
        leg.maxMovementSpeed = c.maxMovementSpeed;
    } else {
        auto& leg = heli.AddComponent<HeliAIReturn>();
        leg.target = &marker.transform();
        leg.verticalDistance = c.verticalDistance;
        leg.maxMovementSpeed = c.maxMovementSpeed;
    }
    // A frame of 0.1 s makes the fraction step a tenth of the offset, which keeps the expected
    // numbers easy to work out. The leg must already move in its first frame.
    world.frame(0.1);
    const Vector3 at = heli.transform().position();
    EXPECT_NEAR(at.x, c.after.x, 1e-4) << c.what;
    EXPECT_NEAR(at.y, c.after.y, 1e-4) << c.what;
    EXPECT_NEAR(at.z, c.after.z, 1e-4) << c.what;
}

// Offset (10, -20, 5), |offset| = 22.9129: the fraction step is (1, -2, 0.5), the capped step at
// speed 6 is (0.26186, -0.52372, 0.13093). Positive axes take the shorter, negative the longer.
INSTANTIATE_TEST_SUITE_P(
    Legs, FlightStepTest,
    ::testing::Values(
        FlightCase{"mixed axes", true, {0, 0, 0}, {10, -20, 5}, 0, 6, {0.261861f, -2, 0.130931f}},
        FlightCase{
            "speed scale 0: only negative axes close", true, {0, 0, 0}, {10, -20, 5}, 0, 0, {0, -2, 0}},
        FlightCase{"speed scale 0, departure", false, {3, 3, 3}, {-7, 13, 3}, 0, 0, {2, 3, 3}},
        FlightCase{"already at the goal", true, {4, 5, 6}, {4, 5, 6}, 0, 50, {4, 5, 6}},
        FlightCase{"hover goal below the marker", true, {4, 0, 6}, {4, 10, 6}, 10, 50, {4, 0, 6}},
        FlightCase{"exit goal above the marker", false, {0, 0, 0}, {0, 0, 0}, 10, 4, {0, 0.4f, 0}},
        FlightCase{"descending to the hover goal", true, {0, 30, 0}, {0, 30, 0}, 10, 4, {0, 29, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AirTest, TheArrivalLegClosesInOnItsGoalAndHoversThere) {
    host::GameObject& heli = makeAt("Heli", {200, 80, -150});
    host::GameObject& marker = makeAt("Hover", {10, 40, 10});
    auto& leg = heli.AddComponent<HeliAI>();
    leg.target = &marker.transform();
    leg.verticalDistance = 5;
    leg.maxMovementSpeed = 20;
    run(60);
    // The goal is the marker lowered by 5, so 35 and not 40. Near the goal the fraction step
    // shrinks with the distance, so the helicopter slows down and does not overshoot.
    EXPECT_LT(Vector3::Distance(heli.transform().position(), {10, 35, 10}), 0.05f);
    const Vector3 hover = heli.transform().position();
    // A second stretch tells real hovering from merely passing through the goal at the 60 second
    // mark.
    run(5);
    EXPECT_LT(Vector3::Distance(heli.transform().position(), hover), 0.05f);
}

// ---- the director's timetable

class DirectorTest : public AirTest {
protected:
    // One troop helicopter: its legs, four riders, the spawner and the drop point "ins".
    struct Rig {
        // These pointers are handles for the checks; the objects themselves are created in and
        // kept by the test world.
        host::GameObject* heli = nullptr;
        HeliAI* arriving = nullptr;
        HeliAIReturn* departing = nullptr;
        HeliSoldierAI* riders[4] = {};
        HeliEnemyInstantiate* spawner = nullptr;
    };

    // Works for both directors because they have the same field names. Renaming a field in one of
    // them breaks this template.
    template <class Director>
    Director& buildRig(Rig& rig, const std::string& name, Vector3 at) {
        rig.heli = &makeAt(name, at);
        auto& source = rig.heli->AddComponent<host::AudioSource>();
        source.playOnAwake = false;
        rig.arriving = &rig.heli->AddComponent<HeliAI>();
        // Both legs, the riders and the spawner start disabled, so whenever a test finds one
        // enabled, the director's work is what it sees.
        rig.arriving->setEnabled(false);
        rig.arriving->target = &makeAt(name + "Hover", {0, 20, 0}).transform();
        rig.arriving->maxMovementSpeed = 10;
        rig.arriving->tooManyEnemiesSound = airtest::sound("tooMany");
        rig.arriving->shootShootSound = airtest::sound("shootShoot");
        rig.departing = &rig.heli->AddComponent<HeliAIReturn>();
        rig.departing->setEnabled(false);
        rig.departing->target = &makeAt(name + "Exit", {500, 100, 500}).transform();
        rig.departing->maxMovementSpeed = 10;
        for (int i = 0; i < 4; ++i) {
            host::GameObject& rider = makeAt(name + "Rider" + std::to_string(i), at);
            rig.riders[i] = &rider.AddComponent<HeliSoldierAI>();
            rig.riders[i]->setEnabled(false);
        }
        host::GameObject& spawnerObject = makeAt(name + "Spawner", {});
        rig.spawner = &spawnerObject.AddComponent<HeliEnemyInstantiate>();
        rig.spawner->setEnabled(false);
        // Copies made by the spawner carry the template's name with "(Clone)" added, which is how
        // the timetable test counts them.
        rig.spawner->enemy1 = &makeEmptyTemplate("Reinforcement1");
        rig.spawner->enemy2 = &makeEmptyTemplate("Reinforcement2");
        rig.spawner->enemy3 = &makeEmptyTemplate("Reinforcement3");
        rig.spawner->enemy4 = &makeEmptyTemplate("Reinforcement4");

        // Added after everything it refers to. No frame runs before the fields below are filled
        // in, so its first update finds complete references.
        Director& director = rig.heli->AddComponent<Director>();
        director.ArrivingScript = rig.arriving;
        director.DepartingScript = rig.departing;
        // The riders' order in the array follows these four lines: sitting, standing 2, standing
        // 1, standing 3. The index is not the number in the field name.
        director.heliSittingEnemyScriptOn = rig.riders[0];
        director.heliStandingEnemy2ScriptOn = rig.riders[1];
        director.heliStandingEnemy1ScriptOn = rig.riders[2];
        director.heliStandingEnemy3ScriptOn = rig.riders[3];
        director.heliEnemyInstantiation = rig.spawner;
        director.needBackupSound = airtest::sound("needBackup");
        director.areaCleardSound = airtest::sound("areaCleard");
        director.enemyHeliAudio = airtest::sound("engine");
        return director;
    }

    static bool ridersEnabled(const Rig& rig) {
        for (auto* r : rig.riders)
            if (!r->enabled()) return false;
        return true;
    }
    // Used beside ridersEnabled so that a test can tell riders released together from riders
    // released one by one.
    static bool anyRiderEnabled(const Rig& rig) {
        for (auto* r : rig.riders)
            if (r->enabled()) return true;
        return false;
    }
    // Game time of each sound of a clip.
    static std::vector<double> soundTimes(const std::string& clip) {
        // An entry without a time is recorded as -1, which no expected time can match, so it shows
        // up as a failure and not as a sound at 0.
        std::vector<double> out;
        for (const auto& e : soundsOf(clip))
            out.push_back(e.value("time", -1.0));
        return out;
    }

    // Steps to `until` seconds of game time, noting when each watched condition first holds.
    std::map<std::string, double> watch(double until,
                                        const std::map<std::string, std::function<bool()>>& conds) {
        // A condition that never holds gets no entry, so callers must check for the name before
        // using its time.
        std::map<std::string, double> first;
        while (now() < until) {
            frame();
            // A condition is called each frame until it first returns true and not after that. One
            // that keeps returning false therefore runs in each frame, which makes it usable as a
            // probe.
            for (const auto& [name, holds] : conds)
                if (!first.count(name) && holds()) first[name] = now();
        }
        return first;
    }
};

// Each link of a chain (a deferred call, the enabled leg's set-up, the watcher's next frame)
// may add a frame to the nominal time; no chain here has more than five links.
constexpr double slack = 5 * frame60;

TEST_F(DirectorTest, TheFullTimetableRunsOnGameTime) {
    Rig rig;
    buildRig<HeliScriptInvoke>(rig, "Troop", {-300, 60, -300});
    makeAt("ins", {1, 2, 3});
    // Recorded before the first frame so that the probe can detect movement during the long wait
    // for the arrival.
    const Vector3 parked = rig.heli->transform().position();
    bool movedBeforeArrival = false;
    bool ordersStoodAfterDeparture = false;
    // Running to 80 s leaves five seconds after the departure at 75 s, enough to see whether the
    // orders stay cleared.
    auto first = watch(
        80,
        {
            {"arrival", [&] { return rig.arriving->enabled(); }},
            {"heliArrival", [] { return HeliAI::heliArrival; }},
            {"spawner", [&] { return rig.spawner->enabled(); }},
            {"anyRider", [&] { return anyRiderEnabled(rig); }},
            {"allRiders", [&] { return ridersEnabled(rig); }},
            {"departure", [&] { return rig.departing->enabled(); }},
            {"arrivalOff", [&] { return rig.departing->enabled() && !rig.arriving->enabled(); }},
            {"heliArrivalOver", [&] { return rig.departing->enabled() && !HeliAI::heliArrival; }},
            {"firstReinforcement", [] { return countNamed("Reinforcement2(Clone)") > 0; }},
            {"lastReinforcement", [] { return countNamed("Reinforcement4(Clone)") > 0; }},
            {"probe",
             [&] {
                 // Stops a little before 45 s, because the leg may start moving as soon as it is
                 // enabled.
                 if (now() < 44.9 && Vector3::Distance(rig.heli->transform().position(), parked) > 1e-4f)
                     movedBeforeArrival = true;
                 // Starts 0.2 s after the departure, more than the allowed slack of about 0.083 s,
                 // so the frames in which the orders are still being cleared do not count.
                 if (now() > 75.2 && (HeliAI::heliEnemiesJumpOut || HeliScriptInvoke::shouldInstanteH_enemy ||
                                      HeliAIReturn::heliDepart))
                     ordersStoodAfterDeparture = true;
                 return false;
             }},
        });

    // An assertion inside a lambda leaves just the lambda, so one missed event does not hide the
    // results for the others.
    auto expectAt = [&](const char* what, double seconds) {
        ASSERT_TRUE(first.count(what)) << what;
        EXPECT_NEAR(first[what], seconds, slack) << what;
    };
    auto expectSoundAt = [&](const char* clip, double seconds) {
        auto times = soundTimes(clip);
        // Exactly one entry is required, so a sound repeated each frame fails even if its first
        // start is on time.
        ASSERT_EQ(times.size(), 1u) << clip;
        EXPECT_NEAR(times[0], seconds, slack) << clip;
    };
    expectSoundAt("engine", 5);
    // The later steps hang on this moment. The spawner follows 5 s after the arrival, the riders
    // 11 s, the two warning sounds 22 and 24 s, and the departure 30 s. Moving the arrival moves
    // them all, while the engine, backup and area sounds have times of their own.
    expectAt("arrival", 45);
    expectAt("heliArrival", 45);
    expectSoundAt("needBackup", 46);
    expectSoundAt("areaCleard", 47);
    expectAt("spawner", 50);
    expectAt("anyRider", 56);
    expectAt("allRiders", 56);
    expectSoundAt("tooMany", 67);
    expectSoundAt("shootShoot", 69);
    expectAt("departure", 75);
    expectAt("arrivalOff", 75);
    expectAt("heliArrivalOver", 75);
    // Counted from the spawner's start at 50 s, the copy of the second template appears after 5 s
    // and that of the fourth after 14 s.
    expectAt("firstReinforcement", 55);
    expectAt("lastReinforcement", 64);
    EXPECT_FALSE(movedBeforeArrival);
    EXPECT_FALSE(ordersStoodAfterDeparture);
    EXPECT_EQ(soundsOf("engine")[0].value("volume", 0.0), 2.0);
    EXPECT_EQ(soundsOf("needBackup")[0].value("volume", 0.0), 1.0);
    // After 75 s the helicopter heads for its exit goal.
    const Vector3 exitGoal{500, 100, 500};
    const float before = Vector3::Distance(rig.heli->transform().position(), exitGoal);
    run(5);
    EXPECT_LT(Vector3::Distance(rig.heli->transform().position(), exitGoal), before);
    // The departure clears the order that released the riders, but must not switch the riders off
    // again.
    EXPECT_TRUE(ridersEnabled(rig));
}

TEST_F(DirectorTest, StopHeliAudioCancelsAPendingEngineSound) {
    Rig rig;
    auto& director = buildRig<HeliScriptInvoke>(rig, "Troop", {});
    frame();
    // The engine sound due at 5 s is left to play. This second request would come due just after
    // 25 s, later than the stop at 20 s, so it should be cancelled.
    director.Invoke("StartHeliAudio", 25); // still pending when "StopHeliAudio" comes at 20 s
    // Runs beyond 25 s; a shorter run would find one sound even if the request had not been
    // cancelled.
    run(30);
    EXPECT_EQ(soundTimes("engine").size(), 1u);
    // Shows that the request is no longer waiting. The count above shows that it did not play
    // either.
    EXPECT_FALSE(director.IsInvoking("StartHeliAudio"));
}

TEST_F(DirectorTest, TheReducedDirectorOnlyStartsTheArrivalAndNeverTheSpawner) {
    Rig rig;
    buildRig<HeliScriptInvoke1>(rig, "Troop", {-100, 50, 0});
    // The sound switch is on, so the silence checked at the end cannot be put down to the setting.
    store.SetString("SoundOn", "True");
    auto first = watch(40, {
                               {"arrival", [&] { return rig.arriving->enabled(); }},
                               {"spawnOrder", [] { return HeliScriptInvoke::shouldInstanteH_enemy; }},
                               {"riders", [&] { return ridersEnabled(rig); }},
                               {"departure", [&] { return rig.departing->enabled(); }},
                               {"spawner", [&] { return rig.spawner->enabled(); }},
                           });
    ASSERT_TRUE(first.count("arrival"));
    // The steps keep the same distances from the arrival as under the full director, because the
    // arrival leg times them itself: 0.2 + 5, + 11, + 22, + 24 and + 30 seconds.
    EXPECT_NEAR(first["arrival"], 0.2, slack);
    ASSERT_TRUE(first.count("spawnOrder")); // HeliAI still raises the full director's order ...
    EXPECT_NEAR(first["spawnOrder"], 5.2, slack);
    EXPECT_FALSE(first.count("spawner")); // ... which this director does not watch
    ASSERT_TRUE(first.count("riders"));
    EXPECT_NEAR(first["riders"], 11.2, slack);
    ASSERT_TRUE(first.count("departure"));
    EXPECT_NEAR(first["departure"], 30.2, slack);
    ASSERT_EQ(soundTimes("tooMany").size(), 1u);
    EXPECT_NEAR(soundTimes("tooMany")[0], 22.2, slack);
    ASSERT_EQ(soundTimes("shootShoot").size(), 1u);
    EXPECT_NEAR(soundTimes("shootShoot")[0], 24.2, slack);
    // These three clips belong to the director and are assigned in the rig, so their absence is
    // not caused by missing references.
    for (const char* silent : {"engine", "needBackup", "areaCleard"})
        EXPECT_TRUE(soundsOf(silent).empty()) << silent;
}

TEST_F(DirectorTest, TheReducedDirectorWatchesItsOwnSpawnerOrderAndHasNoEngineSound) {
    Rig rig;
    auto& director = buildRig<HeliScriptInvoke1>(rig, "Troop", {});
    store.SetString("SoundOn", "True");
    frame();
    // Called directly, so the result does not depend on whether anything schedules it. The call
    // must exist for content but produce no sound here.
    director.StartHeliAudio();
    EXPECT_TRUE(soundsOf("engine").empty());
    // Each director class has its own flag of this name. Setting the one in HeliScriptInvoke would
    // leave this spawner disabled, as the test before this one shows.
    HeliScriptInvoke1::shouldInstanteH_enemy = true;
    frame();
    EXPECT_TRUE(rig.spawner->enabled());
}

TEST_F(DirectorTest, OneDepartureSendsEveryWatchersHelicopterAway) {
    Rig a, b;
    buildRig<HeliScriptInvoke1>(a, "A", {-100, 50, 0});
    buildRig<HeliScriptInvoke1>(b, "B", {100, 50, 0});
    // One second is past the arrival at 0.2 s but well before the riders' normal release at 11.2
    // s.
    run(1);
    ASSERT_TRUE(a.arriving->enabled());
    ASSERT_TRUE(b.arriving->enabled());
    a.arriving->heliReadyToFly(); // only A's arrival leg says it is ready
    // Both directors must react within this single frame, whichever of them updates first.
    frame();
    for (Rig* r : {&a, &b}) {
        EXPECT_FALSE(r->arriving->enabled()) << r->heli->name;
        EXPECT_TRUE(r->departing->enabled()) << r->heli->name;
        // The normal release is still about ten seconds away, so the riders are enabled here as
        // part of the departure.
        EXPECT_TRUE(ridersEnabled(*r)) << r->heli->name;
    }
    // The departure legs were enabled in the frame before, and their set-up needs this one to
    // clear the shared orders. Both directors had to see the order before it disappeared.
    frame();
    EXPECT_FALSE(HeliAIReturn::heliDepart); // the departure set-up cleared the order
    EXPECT_FALSE(HeliAI::heliArrival);
}

TEST_F(DirectorTest, DepartureClearsTheJumpOutAndSpawnerOrdersEveryFrame) {
    host::GameObject& heli = makeAt("Heli", {});
    heli.AddComponent<HeliAIReturn>();
    // Gets the set-up of the departure leg out of the way, so that what the loop sees is its work
    // per frame.
    frame();
    // Raising the orders again each round tells clearing in each frame from clearing once. While a
    // departing helicopter is active, no other one can keep these orders standing.
    for (int i = 0; i < 3; ++i) {
        HeliAI::heliEnemiesJumpOut = true;
        HeliScriptInvoke::shouldInstanteH_enemy = true;
        HeliScriptInvoke1::shouldInstanteH_enemy = true;
        frame();
        EXPECT_FALSE(HeliAI::heliEnemiesJumpOut);
        EXPECT_FALSE(HeliScriptInvoke::shouldInstanteH_enemy);
        EXPECT_TRUE(HeliScriptInvoke1::shouldInstanteH_enemy); // not the reduced director's own
    }
}

} // namespace
