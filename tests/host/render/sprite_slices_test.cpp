// The particle draw is cut into slices, the driver's queue settled after each so many bytes of its
// queued work: where the cuts fall, and that the picture comes out the same to the bit.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/render/gl_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/sprite_slices.h"
#include "host/render/texture.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

struct SliceCase {
    const char* name;
    std::vector<uint32_t> runs, triangles; // each run's sprites and triangles per sprite
    double budget;
    std::vector<SpriteSlice> slices;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }

class Slices : public testing::TestWithParam<SliceCase> {};

// A draw's state is 3 bytes here, a triangle 1.
TEST_P(Slices, CutWhereTheQueuedWorkReachesTheBudget) {
    const SliceCase& c = GetParam();
    EXPECT_EQ(planSpriteSlices(c.runs, c.triangles, SpriteQueueCost{3, 1}, c.budget), c.slices);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Slices,
    testing::Values(
        SliceCase{"NoRuns", {}, {}, 10, {}},
        SliceCase{"NoBudgetOneSlicePerRun", {3, 2}, {2, 6}, 0, {{0, 0, 3, false}, {1, 0, 2, false}}},
        // 3 + 1 + 1, then 3 + 1: 9.
        SliceCase{"UnderTheBudget", {2, 1}, {1, 1}, 10, {{0, 0, 2, false}, {1, 0, 1, false}}},
        // 3 + 2 + 2 + 2 + 2 reaches 10 at the fourth sprite: the run is cut after it.
        SliceCase{"CutInsideARun", {5}, {2}, 10, {{0, 0, 4, true}, {0, 4, 1, false}}},
        // After a cut the rest of the run is a new draw and brings its state again: 3 + 4 × 2.
        SliceCase{
            "ACutDrawPaysItsStateAgain", {9}, {2}, 10, {{0, 0, 4, true}, {0, 4, 4, true}, {0, 8, 1, false}}},
        // One sprite a run: the states are most of the work, and the count carries across runs.
        SliceCase{"ManySmallRunsCutByTheirStates",
                  {1, 1, 1, 1},
                  {2, 2, 2, 2},
                  10,
                  {{0, 0, 1, false}, {1, 0, 1, true}, {2, 0, 1, false}, {3, 0, 1, false}}},
        // Each sprite alone is over the budget: a flush after every one but the last.
        SliceCase{
            "EverySpriteOverTheBudget", {3}, {8}, 10, {{0, 0, 1, true}, {0, 1, 1, true}, {0, 2, 1, false}}},
        // The last sprite reaching the budget leaves no flush behind it.
        SliceCase{"NoFlushAfterTheLastSprite", {2}, {4}, 10, {{0, 0, 2, false}}},
        // Runs with no sprites are never drawn and queue no state.
        SliceCase{
            "EmptyRunsDrawNothing", {0, 0, 1, 1}, {2, 2, 2, 2}, 10, {{2, 0, 1, false}, {3, 0, 1, false}}}),
    [](const testing::TestParamInfo<SliceCase>& i) { return std::string(i.param.name); });

constexpr int kWidth = 160, kHeight = 120;

struct FlushedCloudCase {
    const char* name;
    bool reduced;      // through the half-size particle picture
    float renderScale; // below 1 the cameras draw a smaller picture
};

void PrintTo(const FlushedCloudCase& c, std::ostream* os) { *os << c.name; }

class FlushedCloud : public rendertest::OwnRendererTest<FlushedCloudCase> {
protected:
    static Texture draw(const FlushedCloudCase& c, double flushBytes, int clouds = 2) {
        World world;
        world.makeCurrent();
        rendertest::buildCrateScene(world);
        // Small and big soft puffs (quads and outlines), alpha-blended and additive, in front of
        // the crate.
        for (int i = 0; i < clouds; ++i) {
            GameObject& smoke = GameObject::Create(i ? "Dust" : "Smoke");
            smoke.transform().setPosition({i ? 0.4f : -0.2f, 0.6f, -1.5f});
            auto& ps = smoke.AddComponent<ParticleSystem>();
            ps.startSize = {0.2f, 2.5f};
            ps.startSpeed = {0.2f, 0.6f};
            ps.startColor = Color(0.35f + 0.3f * float(i), 0.33f, 0.3f, 0.35f);
            ps.emissionRate = 120;
            ps.startLifetime = {3, 3};
            ps.maxParticles = 300;
            if (i) ps.blend = ParticleBlend::Additive;
        }
        world.frames(60, 1.0 / 60);
        GlRendererOptions options;
        options.reducedParticles = c.reduced;
        options.spriteQueueBytes = flushBytes;
        return drawFrame(world, options, kWidth, kHeight, c.renderScale);
    }
};

TEST_P(FlushedCloud, IsTheSamePictureAsTheUnbrokenDraw) {
    const FlushedCloudCase& c = GetParam();
    const Texture whole = draw(c, 0), everySprite = draw(c, 1), everyFew = draw(c, 300000);
    ASSERT_EQ(whole.width(), kWidth);
    const Texture clear = draw(c, 0, 0);
    size_t smoky = 0;
    for (size_t i = 0; i < whole.pixels().size(); ++i)
        smoky += whole.pixels()[i] != clear.pixels()[i];
    EXPECT_GT(smoky, whole.pixels().size() / 10) << "the smoke covers a good part of the picture";
    EXPECT_EQ(whole.pixels(), everySprite.pixels());
    EXPECT_EQ(whole.pixels(), everyFew.pixels());
}

INSTANTIATE_TEST_SUITE_P(Cases, FlushedCloud,
                         testing::Values(FlushedCloudCase{"DrawnDirectly", false, 1},
                                         FlushedCloudCase{"ThroughTheHalfSizePicture", true, 1},
                                         FlushedCloudCase{"SmallerScenePicture", false, 0.75f}),
                         [](const testing::TestParamInfo<FlushedCloudCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
