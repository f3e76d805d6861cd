/*
 * Checks colour constants, component-wise arithmetic, packing to bytes and hue conversion against
 * values worked out by hand. The float colour is tested first, and the packing tests then go
 * through conversions in both directions between it and the byte form. The tests share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include "host/math/color.h"

using host::Color;
using host::Color32;

namespace {

TEST(ColorBasics, ConstantsAndDefaults) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color::white(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    // Alpha takes part in the sum: 1 + 1 - 1 leaves 1, which is why black is subtracted.
    EXPECT_EQ(Color::yellow(), Color::red() + Color::green() - Color::black());
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(Color::magenta().a, 1.0f);
}

TEST(ColorBasics, ArithmeticAndLerp) {
    Color a(0.2f, 0.4f, 0.6f, 1.0f), b(1.0f, 0.5f, 0.0f, 0.5f);
    EXPECT_EQ(a * b, Color(0.2f, 0.2f, 0.0f, 0.5f));
    EXPECT_EQ(a * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(2.0f * a, Color(0.4f, 0.8f, 1.2f, 2.0f));
    EXPECT_EQ(a + b, Color(1.2f, 0.9f, 0.6f, 1.5f));
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.6f, 0.45f, 0.3f, 0.75f));
    EXPECT_EQ(Color::Lerp(a, b, 4.0f), b);
    EXPECT_EQ(Color::Lerp(a, b, -4.0f), a);
    EXPECT_NE(a, Color(0.2f, 0.4f, 0.6f, 0.999f));
}

TEST(ColorBasics, GrayscaleWeightsGreenMost) {
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_EQ(Color::black().grayscale(), 0.0f);
    EXPECT_GT(Color::green().grayscale(), Color::red().grayscale());
    EXPECT_GT(Color::red().grayscale(), Color::blue().grayscale());
    EXPECT_NEAR(Color::gray().grayscale(), 0.5f, 1e-6f);
}

TEST(ColorPacking, Color32RoundTripAndClamping) {
    // A channel is scaled by 255 and rounded, not truncated: 0.5 gives 127.5 and packs as 128.
    EXPECT_EQ(Color32(Color(1, 0, 0.5f, 1)), Color32(255, 0, 128, 255));
    // Out-of-range channels saturate instead of wrapping, so 2 packs as 255 and -1 as 0.
    EXPECT_EQ(Color32(Color(2, -1, 0.2f, 0)), Color32(255, 0, 51, 0));
    for (int v : {0, 1, 17, 128, 254, 255}) {
        auto b = static_cast<uint8_t>(v);
        Color32 c(b, b, b, b);
        EXPECT_EQ(Color32(Color(c)), c) << v;
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1, 0, 0.2f, 1));
}

TEST(ColorPacking, HsvToRgbAroundTheWheel) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn, so 1.0 lands on red again. 1/12 lies halfway between red
    // at 0 and yellow at 1/6, hence green 0.5.
    const Case cases[] = {
        {0, 1, 1, Color::red()},         {1.0f / 3, 1, 1, Color::green()},
        {2.0f / 3, 1, 1, Color::blue()}, {1.0f / 6, 1, 1, Color::yellow()},
        {0.5f, 1, 1, Color::cyan()},     {5.0f / 6, 1, 1, Color::magenta()},
        {0.3f, 0, 0.5f, Color::gray()},  {1.0f, 1, 1, Color::red()},
        {0.75f, 1, 0, Color::black()},   {1.0f / 12, 1, 1, Color(1, 0.5f, 0)},
    };
    for (const auto& c : cases) {
        Color out = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(out.r, c.rgb.r, 1e-5f) << c.h;
        EXPECT_NEAR(out.g, c.rgb.g, 1e-5f) << c.h;
        EXPECT_NEAR(out.b, c.rgb.b, 1e-5f) << c.h;
    }
}

} // namespace
