// Large GUI pictures are cut by their texture's coverage: clear parts are left out, solid ones
// drawn untextured, opaque ones without blending, and the picture on screen stays the same.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gui_draw_plan.h"
#include "host/render/offscreen_render.h"
#include "host/render/texture.h"
#include "host/render/texture_coverage.h"

namespace {

using namespace host;

constexpr int kCell = TextureCoverage::kCellTexels;

// A texture of w x h texels painted by `paint(x, y)`.
template <class Paint>
std::shared_ptr<Texture> painted(int w, int h, Paint paint, TextureWrap wrap = TextureWrap::Clamp) {
    auto t = std::make_shared<Texture>(w, h, "painted");
    t->wrapMode = wrap;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, paint(x, y));
    t->Apply();
    return t;
}

std::string covers(const TextureCoverage& c) {
    std::string s;
    for (int y = 0; y < c.rows(); ++y) {
        if (y) s += '/';
        for (int x = 0; x < c.columns(); ++x)
            s += "CSOPT"[int(c.cover(x, y))];
    }
    return s;
}

struct CoverCase {
    const char* name;
    int reach;
    TextureWrap wrap;
    Color (*paint)(int x, int y);
    const char* expected; // rows from the bottom, C clear, S solid, O opaque, P partial, T tint
};

class Coverage : public testing::TestWithParam<CoverCase> {};

TEST_P(Coverage, ClassifiesEachCellWithWhatItsSamplesReach) {
    const CoverCase& c = GetParam();
    auto t = painted(3 * kCell, 2 * kCell, c.paint, c.wrap);
    EXPECT_EQ(covers(TextureCoverage(*t, c.reach)), c.expected);
}

const Color kBlack(0, 0, 0, 1), kClear(0, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Cells, Coverage,
    testing::Values(CoverCase{"all_clear", 1, TextureWrap::Clamp, [](int, int) { return kClear; }, "CCC/CCC"},
                    CoverCase{"all_black", 1, TextureWrap::Clamp, [](int, int) { return kBlack; }, "SSS/SSS"},
                    CoverCase{"opaque_gradient", 1, TextureWrap::Clamp,
                              [](int x, int) { return Color(float(x) / 48.0f, 0, 0, 1); }, "OOO/OOO"},
                    CoverCase{"half_transparent", 1, TextureWrap::Clamp,
                              [](int, int) { return Color(1, 1, 1, 0.5f); }, "TTT/TTT"},
                    // A faint tint with a thin wire down its middle cell: only that cell is mixed.
                    CoverCase{"tint_with_a_wire", 1, TextureWrap::Clamp,
                              [](int x, int) { return x == 24 ? kBlack : Color(0, 0.02f, 0, 0.06f); },
                              "TPT/TPT"},
                    // The tint's edge is reached from the cells beside it.
                    CoverCase{"tint_beside_clear", 1, TextureWrap::Clamp,
                              [](int x, int) { return x < kCell ? kClear : Color(0, 0, 0, 0.06f); },
                              "PPT/PPT"},
                    // A clear left third: the cells either side of its edge sample one texel across it.
                    CoverCase{"clear_edge_reached", 1, TextureWrap::Clamp,
                              [](int x, int) { return x < kCell ? kClear : kBlack; }, "PPS/PPS"},
                    CoverCase{"clear_edge_not_reached", 0, TextureWrap::Clamp,
                              [](int x, int) { return x < kCell ? kClear : kBlack; }, "CSS/CSS"},
                    // A clear last column: repeating, the first cells sample it across the border too.
                    CoverCase{"repeat_wraps_round", 1, TextureWrap::Repeat,
                              [](int x, int) { return x == 3 * kCell - 1 ? kClear : kBlack; }, "PSP/PSP"},
                    CoverCase{"clamp_stops_at_border", 1, TextureWrap::Clamp,
                              [](int x, int) { return x == 3 * kCell - 1 ? kClear : kBlack; }, "SSP/SSP"},
                    // Two colours side by side: each cell is solid alone, the border cells see both.
                    CoverCase{"two_colours", 1, TextureWrap::Clamp,
                              [](int, int y) { return y < kCell ? kBlack : Color(1, 1, 1, 1); }, "OOO/OOO"},
                    CoverCase{"two_colours_no_reach", 0, TextureWrap::Clamp,
                              [](int, int y) { return y < kCell ? kBlack : Color(1, 1, 1, 1); }, "SSS/SSS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Coverage, ATextureWithoutItsPixelsHasNoCells) {
    Texture t(4, 4, "short");
    t.pixels().resize(8);
    EXPECT_EQ(TextureCoverage(t, 1).columns(), 0);
    EXPECT_EQ(TextureCoverage(Texture(0, 0, "empty"), 1).columns(), 0);
}

// A 64 x 64 texture, clear on its left half and black on its right, or whatever `paint` says.
std::shared_ptr<Texture> halfClear() {
    return painted(64, 64, [](int x, int) { return x < 32 ? kClear : kBlack; });
}

float area(const GuiDrawPlan& p, const GuiPlanBatch& b) {
    float a = 0;
    for (uint32_t i = 0; i < b.indexCount; i += 6) {
        const GuiVertex& v0 = p.vertices[p.indices[b.firstIndex + i]];
        const GuiVertex& v2 = p.vertices[p.indices[b.firstIndex + i + 2]];
        a += std::fabs((v2.position.x - v0.position.x) * (v2.position.y - v0.position.y));
    }
    return a;
}

struct PlanCase {
    const char* name;
    Rect rect, uv;
    float alpha;          // of the quad's tint
    bool textured;        // false: a plain untextured quad
    bool cut;             // the quad is cut into pieces
    float untexturedArea; // of the solid pieces
    bool solidBlended;    // the solid pieces are blended
    float partialAreaMin; // a rim of partial pieces at least this large
    float partialAreaMax;
};

class Plan : public testing::TestWithParam<PlanCase> {};

TEST_P(Plan, CutsLargePicturesByCoverage) {
    const PlanCase& c = GetParam();
    GuiDrawList list;
    auto tex = halfClear();
    list.addQuad(c.rect, c.uv, Color(1, 1, 1, c.alpha), c.textured ? tex : nullptr);
    GuiPlanner planner;
    GuiDrawPlan plan;
    planner.plan(list, plan);
    if (!c.cut) {
        ASSERT_EQ(plan.batches.size(), 1u);
        EXPECT_TRUE(plan.batches[0].blended);
        EXPECT_EQ(plan.batches[0].indexCount, 6u);
        EXPECT_EQ(plan.batches[0].texture, c.textured ? tex : nullptr);
        EXPECT_EQ(plan.vertices[plan.indices[0]].position, Vector2(c.rect.x, c.rect.y));
        return;
    }
    float solid = 0, partial = 0;
    for (const GuiPlanBatch& b : plan.batches) {
        if (!b.texture) {
            solid += area(plan, b);
            EXPECT_EQ(b.blended, c.solidBlended);
            const Color col = plan.vertices[plan.indices[b.firstIndex]].color;
            EXPECT_FLOAT_EQ(col.a, c.alpha);
            EXPECT_FLOAT_EQ(col.r, 0) << "the texture's black times a white tint";
        } else {
            EXPECT_TRUE(b.blended) << "the only textured pieces are the rim's";
            partial += area(plan, b);
        }
    }
    EXPECT_NEAR(solid, c.untexturedArea, 0.5f);
    EXPECT_GE(partial, c.partialAreaMin);
    EXPECT_LE(partial, c.partialAreaMax);
    // Nothing is drawn over the cell wholly inside the clear half.
    const float clearCellEnd = c.rect.x + c.rect.width * (0.25f - c.uv.x) / c.uv.width;
    for (uint32_t i : plan.indices)
        EXPECT_GE(plan.vertices[i].position.x, clearCellEnd - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, Plan,
    testing::Values(
        // 256 x 256 pixels of 64 x 64 texels, four pixels a texel: cut on cells of 4 texels, 16
        // pixels wide. The two cells either side of the clear half's edge sample across it
        // (partial), the seven after them are solid and the seven before, wholly clear, are left out.
        PlanCase{"opaque_tint",
                 {10, 20, 256, 256},
                 {0, 0, 1, 1},
                 1,
                 true,
                 true,
                 112 * 256,
                 false,
                 32 * 256,
                 32 * 256},
        PlanCase{"faded_tint",
                 {10, 20, 256, 256},
                 {0, 0, 1, 1},
                 0.5f,
                 true,
                 true,
                 112 * 256,
                 true,
                 32 * 256,
                 32 * 256},
        // The right half of the texture only, eight pixels a texel across and four down: cells of
        // 4 texels, 32 pixels wide. The first column of cells still samples the clear texel beside
        // it; the rest is solid.
        PlanCase{"cropped_uv",
                 {0, 0, 256, 256},
                 {0.5f, 0, 0.5f, 1},
                 1,
                 true,
                 true,
                 224 * 256,
                 false,
                 32 * 256,
                 32 * 256},
        PlanCase{"too_small", {0, 0, 100, 100}, {0, 0, 1, 1}, 1, true, false, 0, false, 0, 0},
        PlanCase{"repeating_uv", {0, 0, 256, 256}, {0, 0, 2, 1}, 1, true, false, 0, false, 0, 0},
        PlanCase{"untextured", {0, 0, 256, 256}, {0, 0, 1, 1}, 1, false, false, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The scope's faint inside: cells of one see-through colour are drawn as plain blended fills of
// that colour times the tint, the rest as before.
TEST(Plan, DrawsCellsOfOneSeeThroughColourUntextured) {
    GuiDrawList list;
    auto tex = painted(64, 64, [](int x, int) { return x < 32 ? Color(0, 0.2f, 0, 0.4f) : kBlack; });
    list.addQuad({0, 0, 256, 256}, {0, 0, 1, 1}, Color(1, 0.5f, 1, 0.5f), tex);
    GuiPlanner planner;
    GuiDrawPlan plan;
    planner.plan(list, plan);
    float tinted = 0, solid = 0, textured = 0;
    for (const GuiPlanBatch& b : plan.batches) {
        EXPECT_TRUE(b.blended) << "the quad's tint is see-through";
        if (b.texture) {
            textured += area(plan, b);
            continue;
        }
        // Solid and tinted fills share batches: told apart piece by piece.
        for (uint32_t i = 0; i < b.indexCount; i += 6) {
            const GuiVertex& v0 = plan.vertices[plan.indices[b.firstIndex + i]];
            const GuiVertex& v2 = plan.vertices[plan.indices[b.firstIndex + i + 2]];
            const float a = (v2.position.x - v0.position.x) * (v2.position.y - v0.position.y);
            if (v0.color.a < 0.3f) {
                tinted += a;
                EXPECT_NEAR(v0.color.g, 0.1f, 0.002f);
                EXPECT_NEAR(v0.color.a, 0.2f, 0.002f);
            } else {
                solid += a;
                EXPECT_FLOAT_EQ(v0.color.a, 0.5f);
            }
        }
    }
    // Cells of 4 texels, 16 pixels wide (see the table above).
    EXPECT_NEAR(tinted, 112 * 256, 0.5f) << "the first seven columns of cells";
    EXPECT_NEAR(solid, 112 * 256, 0.5f) << "the last seven";
    EXPECT_NEAR(textured, 32 * 256, 0.5f) << "the two columns either side of the colours' border";
}

TEST(Plan, KeepsThePaintersOrderAroundACutPicture) {
    GuiDrawList list;
    auto tex = halfClear();
    auto other = painted(4, 4, [](int, int) { return Color(1, 0, 0, 1); });
    list.addQuad({0, 0, 20, 20}, {0, 0, 1, 1}, Color::white(), other);
    list.addQuad({0, 0, 256, 256}, {0, 0, 1, 1}, Color::white(), tex);
    list.addQuad({5, 5, 20, 20}, {0, 0, 1, 1}, Color::white(), other);
    GuiPlanner planner;
    GuiDrawPlan plan;
    planner.plan(list, plan);
    ASSERT_GE(plan.batches.size(), 3u);
    EXPECT_EQ(plan.batches.front().texture, other);
    EXPECT_EQ(plan.batches.back().texture, other);
    EXPECT_EQ(plan.vertices[plan.indices[plan.batches.back().firstIndex]].position, Vector2(5, 5));
    for (size_t i = 1; i + 1 < plan.batches.size(); ++i)
        EXPECT_NE(plan.batches[i].texture, other) << "batch " << i;
}

TEST(Plan, SeesATexturePaintedAgain) {
    GuiDrawList list;
    auto tex = halfClear();
    list.addQuad({0, 0, 256, 256}, {0, 0, 1, 1}, Color::white(), tex);
    GuiPlanner planner;
    GuiDrawPlan plan;
    planner.plan(list, plan);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->SetPixel(x, y, kClear);
    tex->Apply();
    planner.plan(list, plan);
    EXPECT_TRUE(plan.indices.empty()) << "all clear now: nothing to draw";
}

// A scope-like picture: black with a soft-edged, faintly tinted disc, over a red frame and a
// coloured backdrop, drawn
// whole and cut. A quad whose triangles are listed in another order is drawn whole.
class PlanPicture : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    }
    static void addWholeQuad(GuiDrawList& list, const Rect& r, const Color& tint,
                             const std::shared_ptr<Texture>& t) {
        list.addQuad(r, {0, 0, 1, 1}, tint, t);
        uint32_t* q = &list.indices[list.indices.size() - 6];
        const uint32_t b = q[0];
        const uint32_t turned[6] = {b + 1, b + 2, b, b + 2, b + 3, b};
        std::copy(turned, turned + 6, q);
    }
    static Texture draw(bool cut, float alpha) {
        World world;
        auto scope = painted(96, 64, [](int x, int y) {
            const float d = std::hypot(float(x) - 48, float(y) - 32) / 28.0f;
            // A faint tint over the disc, as the scope's lens has.
            return Color(0, 0.02f, 0, std::max(0.06f, std::clamp((d - 0.8f) / 0.3f, 0.0f, 1.0f)));
        });
        auto backdrop = painted(8, 8, [](int x, int y) { return Color(x / 8.0f, y / 8.0f, 0.6f, 1); });
        GuiDrawList& list = world.service<GuiDrawList>();
        const Rect full(0, 0, 240, 160);
        if (cut)
            list.addQuad(full, {0, 0, 1, 1}, Color::white(), backdrop);
        else
            addWholeQuad(list, full, Color::white(), backdrop);
        // A red frame stretched over the picture, ten and more pixels a texel: cut on small cells,
        // and mostly under the scope's black.
        auto edge = painted(16, 16, [](int x, int y) {
            const float d = std::max(std::abs((x + 0.5f) / 8 - 1), std::abs((y + 0.5f) / 8 - 1));
            return Color(1, 1, 1, std::clamp((d - 0.6f) / 0.4f, 0.0f, 1.0f));
        });
        if (cut)
            list.addQuad(full, {0, 0, 1, 1}, Color(0.9f, 0.1f, 0.1f, 0.8f), edge);
        else
            addWholeQuad(list, full, Color(0.9f, 0.1f, 0.1f, 0.8f), edge);
        const Rect r(-12, -8, 264, 176); // overscans the picture, as the scope does
        if (cut)
            list.addQuad(r, {0, 0, 1, 1}, Color(1, 1, 1, alpha), scope);
        else
            addWholeQuad(list, r, Color(1, 1, 1, alpha), scope);
        Texture pic;
        EXPECT_TRUE(renderToTexture(world, pic, 240, 160));
        return pic;
    }
};

TEST_F(PlanPicture, LooksTheSameCutAsWhole) {
    for (float alpha : {1.0f, 0.6f}) {
        const Texture whole = draw(false, alpha), cut = draw(true, alpha);
        ASSERT_EQ(whole.pixels().size(), cut.pixels().size());
        int worst = 0, dark = 0, lit = 0;
        for (size_t i = 0; i < whole.pixels().size(); ++i)
            worst = std::max(worst, std::abs(int(whole.pixels()[i]) - int(cut.pixels()[i])));
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 240; ++x)
                (whole.GetPixel(x, y).grayscale() < 0.02f ? dark : lit) += 1;
        EXPECT_LE(worst, 1) << "tint alpha " << alpha;
        if (alpha == 1.0f) {
            EXPECT_GT(dark, 240 * 160 / 4) << "the black surround is drawn";
            EXPECT_GT(lit, 240 * 160 / 4) << "the disc shows the backdrop";
        }
    }
}

struct DensityCase {
    const char* name;
    int texels;     // of the square texture
    Rect rect, uv;  // the quad
    bool magnified; // every pixel sees at most one texel: sampled from the full-size level only
};

class Density : public testing::TestWithParam<DensityCase> {};

TEST_P(Density, MarksQuadsShownAtLeastAsLargeAsTheirTexels) {
    const DensityCase& c = GetParam();
    auto tex = painted(c.texels, c.texels, [](int x, int) { return Color(float(x % 2), 0, 0, 0.5f); });
    GuiDrawList list;
    list.addQuad(c.rect, c.uv, Color::white(), tex);
    GuiPlanner planner;
    GuiDrawPlan plan;
    planner.plan(list, plan);
    ASSERT_FALSE(plan.batches.empty());
    for (const GuiPlanBatch& b : plan.batches)
        EXPECT_EQ(b.magnified, c.magnified);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, Density,
    testing::Values(DensityCase{"one_to_one", 32, {3, 4, 32, 32}, {0, 0, 1, 1}, true},
                    DensityCase{"enlarged", 32, {0, 0, 300, 200}, {0, 0, 1, 1}, true},
                    DensityCase{"shrunk", 256, {0, 0, 100, 100}, {0, 0, 1, 1}, false},
                    DensityCase{"shrunk_one_way", 64, {0, 0, 32, 200}, {0, 0, 1, 1}, false},
                    DensityCase{"shrunk_and_cut", 512, {0, 0, 200, 200}, {0, 0, 1, 1}, false},
                    DensityCase{"cropped_enlarged", 64, {0, 0, 64, 64}, {0.25f, 0.25f, 0.5f, 0.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
