/*
 * Tests the random generator from raw 32-bit draws up to ranges, shapes and colours. Exact results
 * are checked by setting the state directly, while distributions are checked over many draws from
 * fixed seeds, so runs are repeatable. A stream owns its state, which can be saved and restored,
 * and the global generator must behave like a stream with the same seed while staying separate
 * from the others.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "host/math/random.h"

using host::Random;
using host::RandomState;
using host::RandomStream;
using host::Vector3;

namespace {

// Takes the stream by reference, so a second call continues where the first one stopped.
std::vector<uint32_t> draw(RandomStream& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.nextUInt());
    return out;
}

TEST(RandomGenerator, MatchesTheReferenceSequenceForAKnownState) {
    // Worked by hand from the xoshiro128** definition.
    RandomStream r;
    r.setState({{1, 2, 3, 4}});
    // The output is the second word times 5, rotated left by 7, times 9: 2 gives 10, then 1280,
    // then 11520. The state update then makes that word 0 and after it 1029, which gives the next
    // two values.
    EXPECT_EQ(r.nextUInt(), 11520u);
    EXPECT_EQ(r.nextUInt(), 0u);
    EXPECT_EQ(r.nextUInt(), 5927040u);
}

TEST(RandomGenerator, SameSeedSameSequenceDifferentSeedsDiffer) {
    RandomStream a(42), b(42), c(43);
    auto sa = draw(a, 100), sb = draw(b, 100), sc = draw(c, 100);
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Reseeding must discard the 100 draws already made.
    a.InitState(42);
    EXPECT_EQ(draw(a, 100), sa);
    // Seed 0 must still give a live stream.
    RandomStream z(0);
    auto zs = draw(z, 50);
    EXPECT_GT(std::set<uint32_t>(zs.begin(), zs.end()).size(), 40u);
}

TEST(RandomGenerator, StateSaveAndRestoreReplaysTheStream) {
    RandomStream r(9);
    draw(r, 10);
    RandomState saved = r.state();
    auto first = draw(r, 20);
    EXPECT_NE(r.state(), saved);
    r.setState(saved);
    EXPECT_EQ(r.state(), saved);
    EXPECT_EQ(draw(r, 20), first);
}

TEST(RandomGenerator, AllZeroStateIsRepaired) {
    RandomStream r;
    // Shifts, rotations and xors of zero words give zero again, so without a repair the stream
    // would be stuck on one value.
    r.setState(RandomState{});
    auto values = draw(r, 8);
    EXPECT_NE(values, std::vector<uint32_t>(8, 0u));
}

TEST(RandomGlobal, FollowsItsOwnSeedAndIsIndependentOfOtherStreams) {
    // The global generator is shared by the whole process, so the test seeds it first instead of
    // relying on what ran before.
    Random::InitState(1234);
    RandomStream same(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000000), same.Range(0, 1000000));

    RandomState saved = Random::state();
    float v1 = Random::value();
    RandomStream other(5);
    // These draws must not advance the global state, or the replayed value below would differ.
    draw(other, 100);
    Random::setState(saved);
    EXPECT_EQ(Random::value(), v1);
}

TEST(RandomRanges, IntRangeExcludesTheSecondBound) {
    struct Case {
        int a, b, lo, hi;
    };
    // a < b: [a, b). b < a: (b, a]. a == b: a.
    const Case cases[] = {{0, 5, 0, 4}, {5, 0, 1, 5}, {-3, 2, -3, 1},
                          {7, 8, 7, 7}, {3, 3, 3, 3}, {-1, -4, -3, -1}};
    RandomStream r(77);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ", " << c.b;
            ASSERT_LE(v, c.hi) << c.a << ", " << c.b;
            seen.insert(v);
        }
        // With at most five possible values, 4000 draws are ample to hit each one, so the count
        // shows that no value in the range is left out.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.a << ", " << c.b;
    }
}

TEST(RandomRanges, IntRangeIsUniformAndHandlesTheFullIntSpan) {
    RandomStream r(3);
    int counts[6] = {};
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++counts[r.Range(0, 6)];
    // Each of the six buckets expects 10000 hits and may be off by 1000.
    for (int c : counts)
        EXPECT_NEAR(c, n / 6, n / 60);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this span is 2^32 - 1, which does not fit in an int, so a signed
        // subtraction of the bounds would overflow.
        int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_NE(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomRanges, FloatRangeStaysInsideInEitherOrder) {
    RandomStream r(11);
    // Both start at the wrong end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 100000; ++i) {
        float v = r.Range(2.0f, -2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, -1.99f);
    EXPECT_GT(hi, 1.99f);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

// The generator's output depends only on the second state word, so these states make the next
// raw draw all ones or all zeros.
RandomState stateGiving(bool allOnes) {
    if (!allOnes) return {{1, 0, 3, 4}};
    // Multiplying by these undoes a multiplication by 9 and by 5 modulo 2^32: 9 * 0x38e38e39 is
    // 2^33 + 1, which leaves 1. The output steps are then undone in reverse order: the times 9,
    // the left rotation by 7, and the times 5.
    const uint32_t inverse9 = 0x38e38e39u, inverse5 = 0xcccccccdu;
    uint32_t rotated = 0xffffffffu * inverse9;
    uint32_t times5 = (rotated >> 7) | (rotated << 25);
    return {{1, times5 * inverse5, 3, 4}};
}

TEST(RandomRanges, FloatRangeAndValueIncludeBothEnds) {
    RandomStream r;
    r.setState(stateGiving(true));
    // Drawing from a temporary copy leaves r where it is, so each line here starts from the same
    // state.
    ASSERT_EQ(RandomStream(r).nextUInt(), 0xffffffffu);
    EXPECT_EQ(RandomStream(r).value(), 1.0f);
    EXPECT_EQ(RandomStream(r).Range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(RandomStream(r).Range(0.7f, 0.1f), 0.1f);
    // Unlike the float range, the int range stops short of its second bound even for the largest
    // draw.
    EXPECT_EQ(RandomStream(r).Range(0, 10), 9);

    r.setState(stateGiving(false));
    ASSERT_EQ(RandomStream(r).nextUInt(), 0u);
    EXPECT_EQ(RandomStream(r).value(), 0.0f);
    EXPECT_EQ(RandomStream(r).Range(0.1f, 0.7f), 0.1f);
    EXPECT_EQ(RandomStream(r).Range(0, 10), 0);
    // The smallest draw maps to the first argument, also when the bounds are reversed.
    EXPECT_EQ(RandomStream(r).Range(10, 0), 10);
}

TEST(RandomShapes, PointsFallInsideOrOnTheirShapes) {
    RandomStream r(21);
    const int n = 20000;
    double ballR2 = 0, discR2 = 0;
    Vector3 sphereMean, turnedMean;
    for (int i = 0; i < n; ++i) {
        Vector3 b = r.insideUnitSphere();
        ASSERT_LE(b.sqrMagnitude(), 1.0f);
        ballR2 += b.sqrMagnitude();
        host::Vector2 d = r.insideUnitCircle();
        ASSERT_LE(d.sqrMagnitude(), 1.0f);
        discR2 += d.sqrMagnitude();
        Vector3 s = r.onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-5f);
        sphereMean += s / float(n);
        host::Quaternion q = r.rotation();
        ASSERT_NEAR(host::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        turnedMean += (q * Vector3::forward()) / float(n);
    }
    // Uniform fill: mean squared radius is 3/5 for a ball and 1/2 for a disc.
    EXPECT_NEAR(ballR2 / n, 0.6, 0.02);
    EXPECT_NEAR(discR2 / n, 0.5, 0.02);
    // Directions without a preference cancel out, so the average vector must be close to zero.
    EXPECT_LT(sphereMean.magnitude(), 0.03f);
    EXPECT_LT(turnedMean.magnitude(), 0.03f);
}

TEST(RandomShapes, ColorHsvRespectsItsRanges) {
    RandomStream r(5);
    for (int i = 0; i < 500; ++i) {
        // The arguments are pairs of bounds for hue, saturation, value and alpha. Only the hue is
        // left to vary, and at full saturation and value the largest channel is 1 and the smallest
        // 0.
        host::Color c = r.ColorHSV(0, 1, 1, 1, 1, 1, 0.5f, 0.5f);
        EXPECT_EQ(std::max({c.r, c.g, c.b}), 1.0f);
        EXPECT_NEAR(std::min({c.r, c.g, c.b}), 0.0f, 1e-6f);
        EXPECT_EQ(c.a, 0.5f);
    }
}

} // namespace
