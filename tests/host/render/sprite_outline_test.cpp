// A particle texture's outline holds every texel with any alpha (and what a filtered sample
// near it picks up) and leaves out as much of the empty square as an octagon can.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "host/render/sprite_outline.h"
#include "host/render/texture.h"

namespace {

using namespace host;

constexpr int kSize = 64;
constexpr int kReach = 2;

float area(const SpriteOutline& o) {
    float a = 0;
    for (size_t i = 0; i < o.points.size(); ++i) {
        const Vector2 p = o.points[i], q = o.points[(i + 1) % o.points.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool inside(const SpriteOutline& o, Vector2 p) {
    for (size_t i = 0; i < o.points.size(); ++i) {
        const Vector2 a = o.points[i], b = o.points[(i + 1) % o.points.size()];
        if (a == b) continue;
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f) return false;
    }
    return true;
}

struct OutlineCase {
    const char* name;
    TextureWrap wrap;
    float (*alpha)(int x, int y); // of each texel
    float maxArea;                // of the outline, the square being 1
    float minArea;
};

class Outline : public testing::TestWithParam<OutlineCase> {};

TEST_P(Outline, HoldsEveryTexelWithAlphaAndLittleElse) {
    const OutlineCase& c = GetParam();
    Texture t(kSize, kSize, c.name);
    t.wrapMode = c.wrap;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t.SetPixel(x, y, Color(1, 1, 1, c.alpha(x, y)));
    const SpriteOutline o = outlineOf(t, kReach);
    const float a = area(o);
    EXPECT_LE(a, c.maxArea + 1e-4f);
    EXPECT_GE(a, c.minArea - 1e-4f);
    // The corners of every texel with alpha, widened by the reach and kept inside the square.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (t.pixels()[(size_t(y) * kSize + size_t(x)) * 4 + 3] == 0) continue;
            for (int dy : {-kReach, 1 + kReach})
                for (int dx : {-kReach, 1 + kReach}) {
                    const Vector2 p(std::clamp(float(x + dx), 0.0f, float(kSize)) / kSize,
                                    std::clamp(float(y + dy), 0.0f, float(kSize)) / kSize);
                    ASSERT_TRUE(inside(o, p)) << "texel " << x << ", " << y << " corner " << dx << ", " << dy;
                }
        }
}

float spot(int x, int y) {
    const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
    return std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
}

INSTANTIATE_TEST_SUITE_P(
    Textures, Outline,
    testing::Values(
        // The round spot fills its square edge to edge: only its corners are cut.
        OutlineCase{"round_spot", TextureWrap::Clamp, spot, 0.93f, 0.8f},
        // A small square blob in the middle: its box, widened by the reach.
        OutlineCase{"middle_blob", TextureWrap::Clamp,
                    [](int x, int y) { return x >= 24 && x < 40 && y >= 24 && y < 40 ? 1.0f : 0.0f; },
                    (20.0f / 64) * (20.0f / 64), (20.0f / 64) * (20.0f / 64) * 0.85f},
        // Content in one corner keeps that corner.
        OutlineCase{"corner_content", TextureWrap::Clamp,
                    [](int x, int y) { return x < 8 && y < 8 ? 1.0f : spot(x, y); }, 1.0f, 0.8f},
        // Repeating, content at a border shows at the opposite one too: the whole square.
        OutlineCase{"repeat_at_border", TextureWrap::Repeat,
                    [](int x, int y) { return x == 0 && y == 32 ? 1.0f : 0.0f; }, 1.0f, 1.0f},
        OutlineCase{"repeat_inside", TextureWrap::Repeat, spot, 1.0f, 1.0f},
        OutlineCase{"all_clear", TextureWrap::Clamp, [](int, int) { return 0.0f; }, 1.0f, 1.0f},
        OutlineCase{"all_opaque", TextureWrap::Clamp, [](int, int) { return 1.0f; }, 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outline, IsTheSquareForATextureWithoutItsPixels) {
    Texture t(8, 8, "short");
    t.pixels().resize(12);
    EXPECT_FLOAT_EQ(area(outlineOf(t, kReach)), 1.0f);
}

} // namespace
