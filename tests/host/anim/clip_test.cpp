// Curves, wrap arithmetic and the clip file format.
#include "host/anim/animation_clip.h"

#include "host/anim/animator_file.h"
#include "host/anim/clip_file.h"
#include "host/scene/assets.h"
#include "tests/host/anim/anim_test_support.h"

namespace {
using namespace animtest;
using host::AnimationCurve;
using host::CurveProperty;
using host::Interpolation;
using host::Quaternion;
using host::Vector3;
using host::WrapMode;

// Keys are sorted by time whatever order they are added in, and times outside them take the
// nearest end key. Between keys at 0 and 1, time 0.25 gives 0.25 * 10 = 2.5.
TEST(AnimationCurve, LinearStepAndSmoothBetweenKeys) {
    AnimationCurve linear(CurveProperty::LocalPosition, Interpolation::Linear);
    linear.key(1, {10, 0, 0}).key(0, {0, 0, 0}).key(2, {10, 10, 0}); // out of order on purpose
    expectNear(linear.evaluateVector(-1), {0, 0, 0});
    expectNear(linear.evaluateVector(0.25f), {2.5f, 0, 0});
    expectNear(linear.evaluateVector(1.5f), {10, 5, 0});
    expectNear(linear.evaluateVector(9), {10, 10, 0});

    // A step curve holds a key's value until the next key's time and changes exactly there, so
    // 0.99 still gives 1 and 1.0 gives 2.
    AnimationCurve step(CurveProperty::LocalPosition, Interpolation::Step);
    step.key(0, {1, 0, 0}).key(1, {2, 0, 0});
    expectNear(step.evaluateVector(0.99f), {1, 0, 0});
    expectNear(step.evaluateVector(1.0f), {2, 0, 0});

    // Smooth: through the keys, flat at the ends, and symmetric keys give the midpoint.
    AnimationCurve smooth(CurveProperty::LocalPosition, Interpolation::Smooth);
    smooth.key(0, {0, 0, 0}).key(1, {1, 0, 0}).key(2, {2, 0, 0});
    expectNear(smooth.evaluateVector(1), {1, 0, 0});
    // The figures fit a cubic with slope 0 at the end keys and slope 1 at the middle key. Halfway
    // through the first span that is 0.5 - 1/8 = 0.375, and halfway through the second 1.5 + 1/8 =
    // 1.625.
    expectNear(smooth.evaluateVector(0.5f), {0.375f, 0, 0}); // eases in: below the straight line
    // The limit is a tenth of the straight line's 0.01. With a flat start, x grows with the square
    // of time and is only about 0.0002 here.
    EXPECT_LT(smooth.evaluateVector(0.01f).x, 0.01f * 0.1f);
    expectNear(smooth.evaluateVector(1.5f), {1.625f, 0, 0});
}

TEST(AnimationCurve, RotationKeysTakeTheShortWayAndEulerKeysTurnFully) {
    AnimationCurve q(CurveProperty::LocalRotation);
    q.key(0, Quaternion::Euler(0, 170, 0)).key(1, Quaternion::Euler(0, -170, 0));
    EXPECT_NEAR(q.evaluateRotation(0.5f).eulerAngles().y, 180.0f, 0.01f);

    // As rotations, 0 and 360 degrees are the same, so blending quaternions would not turn at all.
    // Euler keys are interpolated as numbers, which gives 90 degrees at a quarter of the way.
    AnimationCurve euler(CurveProperty::LocalEulerAngles);
    euler.key(0, Vector3(0, 0, 0)).key(1, Vector3(0, 360, 0));
    EXPECT_NEAR(euler.evaluateRotation(0.25f).eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(euler.evaluateRotation(0.75f).eulerAngles().y, 270.0f, 0.01f);
}

TEST(ClipTime, WrapModesMapTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        double time;
        float expected;
    };
    // The clip is 2 s long. Loop takes the remainder, also for negative times (-0.5 gives 1.5),
    // and exactly 4.0 gives 0 and not 2. PingPong repeats every 4 s: 2.5 is 0.5 into the way back,
    // so 1.5, and 4.5 is 0.5 into the next way out.
    const Case cases[] = {
        {WrapMode::Once, 2.5, 2.0f},     {WrapMode::Once, -1, 0.0f},      {WrapMode::ClampForever, 9, 2.0f},
        {WrapMode::Loop, 2.5, 0.5f},     {WrapMode::Loop, 4.0, 0.0f},     {WrapMode::Loop, -0.5, 1.5f},
        {WrapMode::PingPong, 2.5, 1.5f}, {WrapMode::PingPong, 4.5, 0.5f}, {WrapMode::PingPong, 1.0, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(host::clipLocalTime(c.mode, c.time, 2.0f), c.expected, 1e-5f)
            << "mode " << int(c.mode) << " at " << c.time;
    // There is no remainder to take with a length of 0, so this case needs its own answer.
    EXPECT_EQ(host::clipLocalTime(WrapMode::Loop, 3, 0), 0.0f) << "an empty clip stays at 0";
}

TEST(ClipFile, ReadsCurvesKeysByFrameAndEvents) {
    // Keys may be placed by frame or by seconds, and a rotation may be three Euler angles or a
    // four-number quaternion. The events are listed out of time order on purpose, and only one has
    // an argument.
    auto j = nlohmann::json::parse(R"({
        "frameRate": 20, "wrapMode": "PingPong",
        "curves": [
          {"path": "Arm/Hand", "property": "localPosition", "interpolation": "smooth",
           "keys": [{"frame": 0, "value": [0, 0, 0]}, {"frame": 10, "value": [0, 2, 0]}]},
          {"property": "localRotation", "keys": [{"time": 0, "value": [0, 90, 0]},
                                                 {"time": 0.25, "value": [0, 0, 0, 1]}]},
          {"property": "localScale", "interpolation": "step", "keys": [{"time": 0, "value": [2, 2, 2]}]}
        ],
        "events": [{"time": 0.4, "function": "Footstep"}, {"time": 0.1, "function": "Hit", "argument": 3}]
    })");
    host::ContentDiagnostics diag;
    auto clip = host::parseClipJson(j, "wave", "content/clips/wave.json", diag);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(diag.ok());
    EXPECT_EQ(clip->name, "wave");
    EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->length, 0.5f) << "the last key: frame 10 at 20 frames per second";
    ASSERT_EQ(clip->curves().size(), 3u);
    EXPECT_EQ(clip->curves()[0].path, "Arm/Hand");
    EXPECT_EQ(clip->curves()[0].curve.interpolation, Interpolation::Smooth);
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.keyTime(1), 0.5f);
    // A curve without a path gets an empty one, the same path that other tests use to animate the
    // player's own object.
    EXPECT_EQ(clip->curves()[1].path, "");
    EXPECT_NEAR(clip->curves()[1].curve.evaluateRotation(0).eulerAngles().y, 90.0f, 0.01f);
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].function, "Hit") << "events are kept in time order";
    EXPECT_EQ(clip->events()[0].argument.as<int>(), 3);
    EXPECT_EQ(clip->events()[1].function, "Footstep");
    EXPECT_TRUE(clip->events()[1].argument.empty());
}

// One malformed clip text, with the place where its first fault must be reported and the number of
// curves that must survive it.
struct FaultCase {
    const char* name;
    const char* json;
    const char* path; // JSON path of the reported fault
    size_t curvesLeft;
};

class ClipFileFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ClipFileFaults, ReportFileAndPathAndKeepTheRest) {
    const FaultCase& c = GetParam();
    host::ContentDiagnostics diag;
    // The faults are expected here, so they are kept out of the log. They are still collected for
    // the checks below.
    diag.setLogging(false);
    auto clip = host::parseClipJson(nlohmann::json::parse(c.json), "bad", "content/clips/bad.json", diag);
    ASSERT_TRUE(clip) << c.name;
    // This has to be an assertion that ends the test, because front() below needs at least one
    // error.
    ASSERT_FALSE(diag.ok()) << c.name;
    EXPECT_EQ(diag.errors().front().file, "content/clips/bad.json");
    EXPECT_EQ(diag.errors().front().path, c.path) << c.name << ": " << diag.errors().front().message;
    EXPECT_EQ(clip->curves().size(), c.curvesLeft) << c.name;
}

// A macro and not a constant, because the compiler joins neighbouring string literals and the
// cases splice this text into their own.
#define GOOD_CURVE R"({"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]})"
// Where a broken curve comes first and a good one follows, one curve must be left, which shows
// that reading goes on after a fault. Paths count from 0, so "/curves/0/keys/0/value/1" is the
// second number of the first key. The event cases give "length" themselves, having no curves to
// derive it from; an event at 2 is then past 1.
INSTANTIATE_TEST_SUITE_P(
    Animation, ClipFileFaults,
    testing::Values(
        FaultCase{"unknown property", R"({"curves": [{"property": "position", "keys": []}, )" GOOD_CURVE "]}",
                  "/curves/0/property", 1},
        FaultCase{"short vector",
                  R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, 2]}]}]})",
                  "/curves/0/keys/0/value", 0},
        FaultCase{
            "text in a value",
            R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": [1, "a", 1]}]}, )" GOOD_CURVE
            "]}",
            "/curves/0/keys/0/value/1", 1},
        FaultCase{"key without time",
                  R"({"curves": [{"property": "localScale", "keys": [{"value": [1, 1, 1]}]}]})",
                  "/curves/0/keys/0", 0},
        FaultCase{"unknown key", R"({"curves": [)" GOOD_CURVE R"(], "loop": true})", "/loop", 1},
        FaultCase{"bad wrap mode", R"({"wrapMode": "Forever", "curves": [)" GOOD_CURVE "]}", "/wrapMode", 1},
        FaultCase{"event past the end", R"({"length": 1, "events": [{"time": 2, "function": "Hit"}]})",
                  "/events/0/time", 0},
        FaultCase{"event without method", R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0/function",
                  0},
        FaultCase{"curves not a list", R"({"curves": {}})", "/curves", 0}),
    [](const auto& info) {
        // Test names may not contain spaces, so "short vector" becomes "short_vector".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(ClipFile, NotAClipAtAllGivesNothing) {
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    EXPECT_FALSE(host::parseClipJson(nlohmann::json::array(), "x", "content/clips/x.json", diag));
    EXPECT_FALSE(diag.ok());
    EXPECT_FALSE(host::loadClipFile("../scenes/secret", diag));
    EXPECT_FALSE(host::loadClipFile("no_such_clip", diag));
    // One error for each of the three calls: a top level that is not an object, a name that leads
    // out of the clip folder, and a name with no file behind it.
    EXPECT_EQ(diag.errors().size(), 3u);
}

TEST(AnimatorFile, FaultsNameTheirPath) {
    // Each entry carries at most one fault, so every expected path belongs to a single cause. The
    // last transition is the sound one: it starts from any state, and its condition leaves the
    // mode out.
    auto j = nlohmann::json::parse(R"({
        "parameters": [{"name": "open", "type": "bool"}, {"name": "speed", "type": "number"}],
        "states": [{"name": "A"}, {"name": "B", "clip": "no_such_clip"}],
        "defaultState": "C",
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "open", "mode": "greater"}]},
                        {"from": "Z", "to": "B"},
                        {"from": "*", "to": "A", "conditions": [{"parameter": "open"}]}]
    })");
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto c = host::parseAnimatorJson(j, "bad", "content/animators/bad.json", diag);
    ASSERT_TRUE(c);
    std::vector<std::string> paths;
    // Only errors filed under this file are compared. Looking for the missing clip may add one
    // under another file name.
    for (const auto& e : diag.errors())
        if (e.file == "content/animators/bad.json") paths.push_back(e.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/parameters/1/type", "/states/1/clip", "/defaultState",
                                               "/transitions/0/conditions/0/mode", "/transitions/1/from"}));
    ASSERT_EQ(c->transitions.size(), 1u) << "only the sound any-state transition is kept";
    EXPECT_EQ(c->transitions[0].from, host::AnimatorTransition::anyState);
    // State B is kept although its clip was not found. Dropping it would also break every
    // transition that names it.
    EXPECT_EQ(c->states.size(), 2u);
}

// Every clip and animator shipped in content loads without a fault.
TEST_F(AnimTest, ContentClipsAndAnimatorsLoadCleanly) {
    auto& assets = world.service<host::AssetRegistry>();
    for (const char* folder : {"clips", "animators"}) {
        // Files are found by listing the folder, so a new clip or animator is covered without a
        // change here. The asset name is the file name without its extension.
        for (const auto& entry : std::filesystem::directory_iterator(host::contentRoot() / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::string name = entry.path().stem().string();
            // A new collector for every file ties a reported fault to the asset being loaded.
            host::ContentDiagnostics diag;
            bool loaded = std::string(folder) == "clips"
                              ? assets.get<host::AnimationClip>(name, diag) != nullptr
                              : assets.get<host::AnimatorController>(name, diag) != nullptr;
            EXPECT_TRUE(loaded) << name;
            EXPECT_TRUE(diag.ok()) << diag.errors().front().describe();
        }
    }
    host::ContentDiagnostics diag;
    // Other tests rely on these facts about the content: 270 degrees after 0.15 s holds only while
    // rotor_spin lasts 0.2 s, and the gate stops only because door_open plays once.
    auto rotor = assets.get<host::AnimationClip>("rotor_spin", diag);
    ASSERT_TRUE(rotor);
    EXPECT_EQ(rotor->wrapMode, WrapMode::Loop);
    EXPECT_NEAR(rotor->length, 0.2f, 1e-6f);
    auto door = assets.get<host::AnimationClip>("door_open", diag);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->wrapMode, WrapMode::Once);
    auto animator = assets.get<host::AnimatorController>("door", diag);
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->states[size_t(animator->defaultState)].name, "Shut");
    // This compares pointers, not contents: the animator must refer to the very clip that the
    // registry returned above.
    EXPECT_EQ(animator->states[size_t(animator->findState("Open"))].clip, door) << "clips are shared assets";
}

} // namespace

namespace {
// The remembered span may save a search but must never change a result, so each value is compared
// with one computed without it.
TEST(AnimationCurve, RememberedSpanGivesTheSameValuesInAnyOrder) {
    host::AnimationCurve c(host::CurveProperty::LocalPosition, host::Interpolation::Smooth);
    // The x values jump about (0, 1, 4, 2, 2, 4, 1, ...), so picking the wrong span would give a
    // visibly different position.
    for (int k = 0; k <= 10; ++k)
        c.key(float(k) * 0.1f, host::Vector3(float(k * k % 7), float(k), 0));
    // Kept outside the loop on purpose: each call starts from what the call before it left,
    // including after times before the first key or past the last.
    int span = 0;
    // Forwards in small steps, a jump back (a loop's wrap), far ahead, and outside the keys.
    for (float t : {0.0f, 0.05f, 0.12f, 0.19f, 0.31f, 0.02f, 0.97f, 0.5f, 1.4f, -0.2f, 0.66f, 0.67f}) {
        animtest::expectNear(c.evaluateVector(t, &span), c.evaluateVector(t), 1e-6f);
    }
}
} // namespace
