/*
 * Runs a Headbobber on a bare object and checks the local height it sets in each frame: a sine of
 * amplitude 0.2 around 2. The phase sits in `timer` and grows by 0.18 per frame whatever the
 * frame's length, so the tests count frames, not seconds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "controls/headbobber.h"
#include "host/core/world.h"

namespace {

class HeadbobberTest : public ::testing::Test {
protected:
    host::World world;
    host::GameObject& view = host::GameObject::Create("view");
    game::Headbobber& bob = view.AddComponent<game::Headbobber>();
};

TEST_F(HeadbobberTest, StartsAtTheMidpointAndFollowsTheSinePerFrame) {
    // The height of 0 is replaced by the midpoint on the first frame, where the phase is still 0,
    // while x and z must survive.
    view.transform().setLocalPosition({3, 0, -1});
    world.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(view.transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(view.transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(view.transform().localPosition().z, -1);
    world.frame(1.0 / 60);
    EXPECT_NEAR(view.transform().localPosition().y, 2 + std::sin(0.18f) * 0.2f, 1e-6f);
}

TEST_F(HeadbobberTest, StaysWithinItsRangeAndRepeatsAboutEvery35Frames) {
    float lo = 1e9f, hi = -1e9f;
    std::vector<float> heights;
    for (int i = 0; i < 200; ++i) {
        world.frame(1.0 / 60);
        float y = view.transform().localPosition().y;
        heights.push_back(y);
        lo = std::min(lo, y), hi = std::max(hi, y);
    }
    EXPECT_GE(lo, 1.8f - 1e-5f);
    EXPECT_LE(hi, 2.2f + 1e-5f);
    EXPECT_LT(lo, 1.81f);
    EXPECT_GT(hi, 2.19f);
    // Upward crossings of the midpoint, one per period of 2*pi/0.18 frames.
    std::vector<int> crossings;
    // The first height is exactly 2 with nothing below it before, so the start doesn't count as a
    // crossing.
    for (size_t i = 1; i < heights.size(); ++i)
        if (heights[i - 1] < 2 && heights[i] >= 2) crossings.push_back(int(i));
    ASSERT_GE(crossings.size(), 3u);
    EXPECT_NEAR(crossings[2] - crossings[1], 35, 1);
    EXPECT_GT(bob.timer, 0);
    // 200 frames add up to a phase of 36, so this bound holds only if the timer wraps at a full
    // turn.
    EXPECT_LE(bob.timer, 6.2831855f);
}

TEST_F(HeadbobberTest, SpeedFollowsTheFrameRateNotTheClock) {
    world.frame(1.0 / 10); // a slow frame moves the phase as far as a fast one
    world.frame(1.0 / 10);
    EXPECT_NEAR(bob.timer, 0.36f, 1e-6f);
}

} // namespace
