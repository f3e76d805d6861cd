// The patrol walker: the loop of points in order, the random waits, the clips and sounds at each
// stop, and the walker kept on the ground whatever the height of its points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/math/random.h"
#include "host/physics/rigidbody.h"
#include "npc/patrol_behavior.h"
#include "npc_fixture.h"

namespace {

using game::PatrolBehavior;
using State = game::PatrolBehavior::PatrolBehaviorState;
using host::Vector3;
using npctest::frame60;

// Walks a patrolling animal through the frames of a headless World and checks where it goes, how
// long it stops and what it plays. walker() builds it with its route, and the tests then step
// frames through watch(), which turns changes of state into arrivals and waits, or through a loop
// of their own. The builders and now() act on the current World, so a table case must make its
// World before it calls walker().
class PatrolTest : public npctest::NpcTest {
protected:
    // A walker at the origin with two walk and two idle clips, an audio source and a body.
    PatrolBehavior& walker(const std::vector<Vector3>& points, float waitMin = 0.5f, float waitMax = 0.5f) {
        host::GameObject& go = makeAt("Deer", {0, 0, 0});
        anim = &go.AddComponent<host::Animation>();
        anim->playAutomatically = false;
        for (const char* n : {"Walk", "Trot", "Graze", "LookAround"})
            anim->AddClip(testsupport::clip(n, 1), n);
        go.AddComponent<host::AudioSource>();
        body = &go.AddComponent<host::Rigidbody>();
        auto& p = go.AddComponent<PatrolBehavior>();
        for (size_t i = 0; i < points.size(); ++i)
            p.patrolPoints.emplace_back(&makeAt("Point " + std::to_string(i), points[i]).transform());
        p.patrolWalkAnimationList = {anim->GetClip("Walk"), anim->GetClip("Trot")};
        p.patrolIdleAnimationList = {anim->GetClip("Graze"), anim->GetClip("LookAround")};
        p.delayAtPatrolPointMin = waitMin;
        p.delayAtPatrolPointMax = waitMax;
        p.breathSound = testsupport::sound("Breath");
        p.walkingSound = testsupport::sound("Steps");
        return p;
    }

    // Steps `seconds` of frames and notes each arrival (the point index) and each wait's length.
    void watch(PatrolBehavior& p, double seconds) {
        State last = p.state();
        // -1 means that no wait has been seen to begin, so a wait already under way when the watch
        // starts is left out of `waits` rather than measured short.
        double waitStarted = -1;
        const double until = now() + seconds;
        while (now() < until) {
            frame();
            if (p.state() != last) {
                if (p.state() == State::WaitingForNextMove) {
                    arrivals.push_back(p.currentPointIndex());
                    waitStarted = now();
                } else if (waitStarted >= 0) {
                    waits.push_back(now() - waitStarted);
                }
                last = p.state();
            }
        }
    }

    host::Animation* anim = nullptr;
    host::Rigidbody* body = nullptr;
    std::vector<int> arrivals;
    std::vector<double> waits;
};

TEST_F(PatrolTest, ThePointsAreVisitedInOrderAndTheLoopWraps) {
    auto& p = walker({{4, 0, 0}, {4, 0, 4}, {0, 0, 4}});
    watch(p, 13); // three legs of 4 and one of about 5.7 at 2 units/s, with 0.5 s stops
    // Point to point the five arrivals take 4 + 4 + 4 + 5.7 + 4 = 21.7 units, about 10.8 s, and
    // the four stops between them 2 s, which fits in the 13 s. The second 0 and 1 show the index
    // going back to the start after 2.
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(PatrolTest, WithOnePointTheWalkerWaitsThereAgainAndAgain) {
    auto& p = walker({{3, 0, 0}});
    watch(p, 4);
    ASSERT_GE(arrivals.size(), 3u);
    for (int index : arrivals)
        EXPECT_EQ(index, 0);
    // Allows half a unit plus two frames of walking at 2 units/s: 2 / 60 * 2 = 0.067, so 0.567 in
    // all.
    EXPECT_LT(Vector3::Distance(p.transform().position(), {3, 0, 0}), 0.5f + 2 * frame60 * 2);
}

TEST_F(PatrolTest, EachWaitLastsBetweenTheMinimumAndTheMaximumOfGameTime) {
    struct Case {
        float min, max;
        double timeScale;
    };
    for (const Case c : {Case{2, 5, 1}, Case{1, 1, 1}, Case{1, 1, 0.5}}) {
        SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max) + " at time scale " +
                     std::to_string(c.timeScale));
        host::World scene;
        host::Random::InitState(7);
        // The lists belong to the fixture and outlast the case's World; six waits left from the
        // case before would end the loop below at once.
        arrivals.clear();
        waits.clear();
        auto& p = walker({{1, 0, 0}, {0, 0, 1}}, c.min, c.max);
        scene.time().timeScale = float(c.timeScale);
        // `now` is game time, so the waits are measured in game time.
        State last = p.state();
        double waitStarted = -1;
        while (waits.size() < 6 && scene.time().frameCount < 20000) {
            scene.frame(frame60);
            if (p.state() == last) continue;
            if (p.state() == State::WaitingForNextMove)
                waitStarted = scene.time().time;
            else
                waits.push_back(scene.time().time - waitStarted);
            last = p.state();
        }
        ASSERT_EQ(waits.size(), 6u);
        // A wait can end only on a frame, so it may run over by up to one frame of game time,
        // 1/120 s at time scale 0.5, but it must not end early. In that last case a wait counted
        // in real time would come out at 0.5 instead of 1 and fail the lower bound.
        const double frameGame = frame60 * c.timeScale;
        for (double w : waits) {
            EXPECT_GE(w, c.min - 1e-6);
            EXPECT_LE(w, c.max + frameGame + 1e-6);
        }
        // With equal limits the waits have one length, so only the 2 to 5 case can show a spread.
        if (c.max > c.min) {
            auto [lo, hi] = std::minmax_element(waits.begin(), waits.end());
            EXPECT_GT(*hi - *lo, 0.1) << "the waits are drawn anew at every stop";
        }
    }
}

TEST_F(PatrolTest, APointAboveOrBelowTiltsTheWalkerWhileItStaysAtHeightZero) {
    struct Case {
        const char* what;
        float pointHeight;
    };
    for (const Case c : {Case{"above", 0.3f}, Case{"below", -0.3f}, Case{"level", 0}}) {
        SCOPED_TRACE(c.what);
        host::World scene;
        auto& p = walker({{6, c.pointHeight, 0}});
        scene.frame(frame60);
        // The y of the unit forward vector is the sine of the pitch. Aimed straight at a point 6
        // away and 0.3 up it would be about 0.3 / 6 = 0.05, well past the 0.02 asked for.
        const float tilt = p.transform().forward().y;
        if (c.pointHeight > 0) {
            EXPECT_GT(tilt, 0.02f);
        }
        if (c.pointHeight < 0) {
            EXPECT_LT(tilt, -0.02f);
        }
        if (c.pointHeight == 0) {
            EXPECT_NEAR(tilt, 0, 1e-5);
        }
        // Four seconds at most for about three seconds of walking. The height is compared exactly
        // and after each frame, so even a brief rise towards the point fails.
        for (int i = 0; i < 60 * 4 && p.state() == State::MovingToNextPatrolPoint; ++i) {
            scene.frame(frame60);
            ASSERT_EQ(p.transform().position().y, 0) << "after frame " << i;
        }
        EXPECT_EQ(p.state(), State::WaitingForNextMove) << "arrived";
        EXPECT_NEAR(p.transform().position().x, 6, 0.5);
        EXPECT_FALSE(body->useGravity());
    }
}

TEST_F(PatrolTest, WalkingPlaysAWalkClipAndEachStopAnIdleClipAndALoudSound) {
    host::Random::InitState(3);
    auto& p = walker({{2, 0, 0}, {0, 0, 0}}, 1, 1);
    frame();
    const bool walking = anim->IsPlaying("Walk") || anim->IsPlaying("Trot");
    EXPECT_TRUE(walking);
    EXPECT_FALSE(anim->IsPlaying("Graze") || anim->IsPlaying("LookAround"));
    while (p.state() == State::MovingToNextPatrolPoint && now() < 3)
        frame();
    ASSERT_EQ(p.state(), State::WaitingForNextMove);
    run(0.3); // past the 0.2 s cross-fade
    EXPECT_TRUE(anim->IsPlaying("Graze") || anim->IsPlaying("LookAround"));
    EXPECT_FALSE(anim->IsPlaying("Walk") || anim->IsPlaying("Trot"));
    std::vector<nlohmann::json> sounds;
    for (const auto& e : host::trace::capturedOf("sound"))
        sounds.push_back(e);
    ASSERT_EQ(sounds.size(), 1u);
    const std::string clipName = sounds[0].value("clip", "");
    EXPECT_TRUE(clipName == "Breath" || clipName == "Steps") << clipName;
    EXPECT_FLOAT_EQ(sounds[0].value("volume", 0.0f), 5);
    EXPECT_TRUE(sounds[0].value("oneShot", false));
}

TEST_F(PatrolTest, AnAnimalHitSoundPlaysAtItsPointAndIsGoneWithTheClip) {
    auto clip = testsupport::sound("Thud", 0.5);
    PatrolBehavior::PlayAudioClipAnimalHit(clip, {3, 1, -2}, 0.7f);
    // The Ref turns false once its object is destroyed, which the last check relies on to see the
    // object go.
    host::Ref<host::GameObject> hit = host::GameObject::Find("Animal Hit");
    ASSERT_TRUE(hit);
    EXPECT_LT(Vector3::Distance(hit->transform().position(), {3, 1, -2}), 1e-5f);
    auto source = hit->GetComponent<host::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_FLOAT_EQ(source->minDistance, 150);
    // 0.4 s lies inside the 0.5 s clip and 0.6 s in all lies past it, so the two checks bracket
    // the moment the object goes.
    run(0.4);
    EXPECT_TRUE(hit);
    run(0.2);
    EXPECT_FALSE(hit);
}

} // namespace
