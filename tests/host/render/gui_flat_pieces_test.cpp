// Untextured GUI pieces are drawn by a program that samples nothing: the picture must come out
// exactly as it does when they sample the white texture, however flat and textured pieces take
// turns, blend or clip.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_renderer.h"
#include "host/render/gui_draw_plan.h"
#include "host/render/texture.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

constexpr int kWidth = 192, kHeight = 128;

// A lens like the sniper scope's: an opaque black surround, a faint green tint inside and a
// soft rim between them. The planner cuts the surround and the tint into untextured pieces.
std::shared_ptr<Texture> lensTexture() {
    auto t = std::make_shared<Texture>(96, 64, "lens");
    t->wrapMode = TextureWrap::Clamp;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const float dx = (float(x) + 0.5f - 48) / 30, dy = (float(y) + 0.5f - 32) / 30;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = d < 0.8f ? 0.06f : d > 1.0f ? 1.0f : 0.06f + (d - 0.8f) / 0.2f * 0.94f;
            t->SetPixel(x, y, d > 1.0f ? Color(0, 0, 0, 1) : Color(0, 0.3f * (1 - a), 0, a));
        }
    t->Apply();
    return t;
}

// A small picture with texels of its own, so that a flat program left bound for it would show.
std::shared_ptr<Texture> checkerTexture() {
    auto t = std::make_shared<Texture>(8, 8, "checker");
    t->filterMode = TextureFilter::Point;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, (x + y) % 2 ? Color(0.9f, 0.2f, 0.1f, 1) : Color(0.1f, 0.3f, 0.9f, 1));
    t->Apply();
    return t;
}

struct FlatCase {
    const char* name;
    void (*fill)(GuiDrawList&);
    int untexturedBatches; // at least this many in the plan, so that the flat program is used
};

void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

void lensOverScene(GuiDrawList& l) {
    l.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color::white(), lensTexture());
}
void flatThenTexturedThenFlat(GuiDrawList& l) {
    l.addQuad(Rect(10, 10, 60, 40), {0, 0, 1, 1}, Color(0.2f, 0.7f, 0.3f, 1), nullptr);
    l.addQuad(Rect(40, 30, 60, 40), {0, 0, 1, 1}, Color::white(), checkerTexture());
    l.addQuad(Rect(80, 50, 60, 40), {0, 0, 1, 1}, Color(0.9f, 0.8f, 0.1f, 0.5f), nullptr);
    l.addQuad(Rect(120, 70, 60, 40), {0, 0, 1, 1}, Color(1, 1, 1, 0.7f), checkerTexture());
}
void clippedSeeThrough(GuiDrawList& l) {
    l.addQuad(Rect(0, 0, kWidth, kHeight), {0, 0, 1, 1}, Color(0.1f, 0.1f, 0.5f, 0.35f), nullptr,
              Rect(30, 20, 100, 60));
    l.addQuad(Rect(60, 40, 80, 50), {0, 0, 1, 1}, Color(0.8f, 0.1f, 0.1f, 1), nullptr, Rect(0, 0, 100, 128));
}

class GuiFlatPieces : public rendertest::OwnRendererTest<FlatCase> {
protected:
    // The crate scene under the GUI that `fill` makes, drawn with the flat program or without.
    static Texture draw(void (*fill)(GuiDrawList&), bool flat) {
        World world;
        world.makeCurrent();
        rendertest::buildCrateScene(world);
        world.frames(2, 1.0 / 60);
        GuiDrawList& list = world.service<GuiDrawList>();
        list.clear();
        fill(list);
        GlRendererOptions options;
        options.flatGui = flat;
        return drawFrame(world, options, kWidth, kHeight, 1);
    }
};

TEST_P(GuiFlatPieces, DrawTheSamePictureAsWithTheWhiteTexture) {
    const FlatCase& c = GetParam();
    {
        World world;
        world.makeCurrent();
        GuiDrawList& list = world.service<GuiDrawList>();
        c.fill(list);
        GuiPlanner planner;
        GuiDrawPlan plan;
        planner.plan(list, plan);
        int untextured = 0;
        for (const GuiPlanBatch& b : plan.batches)
            untextured += !b.texture;
        ASSERT_GE(untextured, c.untexturedBatches) << "the case draws untextured pieces";
    }
    const Texture sampled = draw(c.fill, false), flat = draw(c.fill, true);
    ASSERT_EQ(sampled.width(), kWidth);
    ASSERT_EQ(sampled.pixels().size(), flat.pixels().size());
    int differing = 0, distinct = 0;
    const Color first = sampled.GetPixel(0, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color a = sampled.GetPixel(x, y), b = flat.GetPixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
            distinct += a.r != first.r || a.g != first.g || a.b != first.b;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(distinct, kWidth * kHeight / 8) << "the picture is not one flat colour";
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiFlatPieces,
                         testing::Values(FlatCase{"LensCutIntoFlatPieces", lensOverScene, 2},
                                         FlatCase{"FlatAndTexturedTakingTurns", flatThenTexturedThenFlat, 2},
                                         FlatCase{"ClippedAndSeeThrough", clippedSeeThrough, 2}),
                         [](const testing::TestParamInfo<FlatCase>& i) { return std::string(i.param.name); });

// The flat program draws the piece's own colour, blended as the textured one would be.
TEST_F(GuiFlatPieces, PaintsThePieceColour) {
    const Texture pic = draw(
        [](GuiDrawList& l) {
            l.addQuad(Rect(0, 0, 40, 40), {0, 0, 1, 1}, Color(0.2f, 0.6f, 0.4f, 1), nullptr);
        },
        true);
    ASSERT_EQ(pic.width(), kWidth);
    const Color c = pic.GetPixel(20, kHeight - 20); // the GUI's y runs down, the picture's up
    EXPECT_NEAR(c.r, 0.2f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.6f, 1.0f / 255);
    EXPECT_NEAR(c.b, 0.4f, 1.0f / 255);
}

} // namespace
