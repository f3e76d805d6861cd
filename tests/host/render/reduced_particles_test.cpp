// Particle clouds that cover their part of the screen many times over are drawn at half size and
// laid over the scene: where they land, when that pays, and that the picture stays close to the
// one drawn sprite by sprite, hidden where the scene stands in front.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/render_scale.h"
#include "host/render/sprite_footprint.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

// With the identity as the view-projection, world x and y in -1..1 span the viewport.
struct Placed {
    Vector3 at;
    float radius;
};

struct FootprintCase {
    const char* name;
    std::vector<Placed> sprites;
    PixelRect covered;
    bool reduced;
};

std::vector<Placed> stacked(int n, Vector3 at, float radius) {
    return std::vector<Placed>(size_t(n), {at, radius});
}

void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.name; }

class Footprint : public testing::TestWithParam<FootprintCase> {};

TEST_P(Footprint, HoldsEverySpriteAndPaysOnlyForHeavyOverdraw) {
    const FootprintCase& c = GetParam();
    SpriteFootprint f(100, 100);
    for (const Placed& p : c.sprites)
        f.add(Matrix4x4::identity(), p.at, p.radius);
    EXPECT_EQ(f.covered(), c.covered);
    EXPECT_EQ(f.worthReducing(), c.reduced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Footprint,
    testing::Values(FootprintCase{"None", {}, {}, false},
                    // Centre 50, 50: the radius and a pixel of reach either side.
                    FootprintCase{"OneSprite", {{{0, 0, 0}, 10}}, {39, 39, 22, 22}, false},
                    FootprintCase{"ClampedAtTheLeftEdge", {{{-1, 0, 0}, 10}}, {0, 39, 11, 22}, false},
                    FootprintCase{"OffTheViewport", {{{3, 0, 0}, 10}}, {100, 39, 0, 22}, false},
                    FootprintCase{
                        "TwoApart", {{{-0.5f, 0, 0}, 5}, {{0.5f, 0.5f, 0}, 5}}, {19, 44, 62, 37}, false},
                    FootprintCase{"StackedCloud", stacked(10, {0, 0, 0}, 20), {29, 29, 42, 42}, true},
                    FootprintCase{"StackedButTiny", stacked(40, {0, 0, 0}, 3), {46, 46, 8, 8}, false},
                    // Five times over, but all of it adds up to less than the viewport.
                    FootprintCase{"StackedButLight", stacked(5, {0, 0, 0}, 20), {29, 29, 42, 42}, false},
                    FootprintCase{"StackedHalfOutside", stacked(15, {1, 0, 0}, 20), {79, 29, 21, 42}, true},
                    FootprintCase{"TooLittleInside", stacked(10, {1, 0, 0}, 20), {79, 29, 21, 42}, false}),
    [](const testing::TestParamInfo<FootprintCase>& i) { return std::string(i.param.name); });

// A point behind the camera (w below zero) adds nothing.
TEST(Footprint, LeavesOutPointsBehindTheCamera) {
    SpriteFootprint f(100, 100);
    Matrix4x4 flip = Matrix4x4::identity();
    flip(3, 3) = -1;
    f.add(flip, {0, 0, 0}, 10);
    EXPECT_TRUE(f.covered().empty());
    EXPECT_EQ(f.area(), 0.0);
}

constexpr int kWidth = 160, kHeight = 120;

struct CloudCase {
    const char* name;
    Vector3 cloud;     // where the smoke rises
    float renderScale; // below 1 the cameras draw a smaller picture
    bool inset;        // a second, small camera in a corner
};

void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }

class ReducedCloud : public rendertest::OwnRendererTest<CloudCase> {
protected:
    static Texture draw(const CloudCase& c, bool reduced) {
        World world;
        world.makeCurrent();
        rendertest::buildCrateScene(world);
        if (c.inset) {
            Camera& inset = rendertest::addCamera({0, 3, -3}, {0, 0.8f, 0}, 50);
            inset.rect = Rect(0.05f, 0.55f, 0.4f, 0.4f);
            inset.depth = 1;
        }
        rendertest::addThickSmoke(c.cloud);
        world.frames(60, 1.0 / 60);
        GlRendererOptions options;
        options.reducedParticles = reduced;
        return drawFrame(world, options, kWidth, kHeight, c.renderScale);
    }
};

TEST_P(ReducedCloud, LooksLikeTheCloudDrawnSpriteBySprite) {
    const CloudCase& c = GetParam();
    const Texture full = draw(c, false), half = draw(c, true);
    ASSERT_EQ(full.width(), kWidth);
    ASSERT_EQ(full.pixels().size(), half.pixels().size());
    double sum = 0;
    int differing = 0, farOff = 0;
    for (size_t i = 0; i < full.pixels().size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k) {
            const int d = std::abs(int(full.pixels()[i + k]) - int(half.pixels()[i + k]));
            sum += d, worst = std::max(worst, d);
        }
        differing += worst > 0, farOff += worst > 24;
    }
    const double mean = sum / double(kWidth * kHeight * 3);
    EXPECT_GT(differing, 0) << "the cloud went through the half-size picture";
    EXPECT_LT(mean, 2.0) << "mean difference per channel, of 255";
    // Only along the edges of what stands in front, where the half-size depth is coarser.
    EXPECT_LT(farOff, kWidth * kHeight / 100) << "pixels more than 24 of 255 off";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReducedCloud,
                         testing::Values(CloudCase{"InFrontOfTheCrate", {0, 0.6f, -1.5f}, 1, false},
                                         CloudCase{"BehindTheCrate", {0.3f, 0.4f, 1.5f}, 1, false},
                                         CloudCase{"SmallerScenePicture", {0, 0.6f, -1.5f}, 0.75f, false},
                                         CloudCase{"TwoCameras", {0.3f, 0.4f, 1.5f}, 1, true}),
                         [](const testing::TestParamInfo<CloudCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
