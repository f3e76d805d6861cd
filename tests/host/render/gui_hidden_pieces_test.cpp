// The GUI leaves out what a later opaque piece paints over: the pieces left must draw exactly the
// pixels that still show, in their order, and the picture must stay the same.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/gl_renderer.h"
#include "host/render/gui_draw_plan.h"
#include "host/render/gui_hidden_pieces.h"
#include "host/render/texture.h"
#include "tests/host/render/own_renderer.h"

namespace {

using namespace host;

struct Piece {
    Rect rect;
    bool opaque;         // drawn without blending: it covers what is under it
    Rect clip;           // width 0: none
    bool turned = false; // its triangles listed in another order: not a plain rectangle
    Color color = Color::white();
};

// A plan of pieces in drawing order, each a batch of its own (texture coordinates 0..1).
GuiDrawPlan planOf(const std::vector<Piece>& pieces) {
    GuiDrawPlan plan;
    for (const Piece& p : pieces) {
        const uint32_t q = uint32_t(plan.vertices.size());
        const float x0 = p.rect.x, y0 = p.rect.y, x1 = p.rect.x + p.rect.width, y1 = p.rect.y + p.rect.height;
        plan.vertices.push_back({{x0, y0}, {0, 1}, p.color});
        plan.vertices.push_back({{x1, y0}, {1, 1}, p.color});
        plan.vertices.push_back({{x1, y1}, {1, 0}, p.color});
        plan.vertices.push_back({{x0, y1}, {0, 0}, p.color});
        const uint32_t plain[6] = {q, q + 1, q + 2, q, q + 2, q + 3};
        const uint32_t turned[6] = {q + 1, q + 2, q + 3, q + 1, q + 3, q};
        const uint32_t* idx = p.turned ? turned : plain;
        plan.batches.push_back({nullptr, p.clip, !p.opaque, false, uint32_t(plan.indices.size()), 6});
        plan.indices.insert(plan.indices.end(), idx, idx + 6);
    }
    return plan;
}

// Pixel centres each batch covers, counted by testing every pixel of a 200 x 200 picture.
std::vector<int> pixelsOf(const GuiDrawPlan& plan, bool blended) {
    std::vector<int> counts;
    for (const GuiPlanBatch& b : plan.batches) {
        if (b.blended != blended) continue;
        int n = 0;
        for (uint32_t i = 0; i + 6 <= b.indexCount; i += 6) {
            float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (int k = 0; k < 6; ++k) {
                const Vector2 p = plan.vertices[plan.indices[b.firstIndex + i + k]].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                y1 = std::max(y1, p.y);
            }
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                    const bool inClip =
                        !(b.clip.width > 0) || (cx >= b.clip.x && cx < b.clip.x + b.clip.width &&
                                                cy >= b.clip.y && cy < b.clip.y + b.clip.height);
                    n += inClip && cx >= x0 && cx < x1 && cy >= y0 && cy < y1;
                }
        }
        counts.push_back(n);
    }
    return counts;
}

struct HiddenCase {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<int> blendedPixels; // of each blended batch left, in order
    bool untouched;                 // the plan is left exactly as it was
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class Hidden : public testing::TestWithParam<HiddenCase> {};

TEST_P(Hidden, LeavesOutOnlyWhatALaterOpaquePieceCovers) {
    const HiddenCase& c = GetParam();
    GuiDrawPlan plan = planOf(c.pieces);
    const GuiDrawPlan before = plan;
    const std::vector<int> opaqueBefore = pixelsOf(plan, false);
    GuiHiddenPieces().drop(plan);
    EXPECT_EQ(pixelsOf(plan, true), c.blendedPixels);
    // Opaque pieces are drawn as they were (batches of them may have come together).
    const std::vector<int> opaqueAfter = pixelsOf(plan, false);
    EXPECT_EQ(std::accumulate(opaqueAfter.begin(), opaqueAfter.end(), 0),
              std::accumulate(opaqueBefore.begin(), opaqueBefore.end(), 0));
    if (c.untouched) {
        EXPECT_EQ(plan.indices, before.indices);
        EXPECT_EQ(plan.batches.size(), before.batches.size());
    }
    // What is left of the first piece keeps its texture where it was: u runs 0..1 from left to
    // right across it, v 1..0 from top to bottom.
    if (!plan.batches.empty() && plan.batches[0].blended && !c.pieces[0].turned) {
        const GuiPlanBatch& b = plan.batches[0];
        for (uint32_t i = 0; i < b.indexCount; ++i) {
            const GuiVertex& v = plan.vertices[plan.indices[b.firstIndex + i]];
            EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5f) << "vertex at " << v.position.x;
            EXPECT_NEAR(v.uv.y, 1 - v.position.y / 100.0f, 1e-5f) << "vertex at " << v.position.y;
        }
    }
}

const Rect kUnder(0, 0, 100, 100);
const Color kRust(0.7f, 0.3f, 0.1f, 1);

INSTANTIATE_TEST_SUITE_P(
    Plans, Hidden,
    testing::Values(
        HiddenCase{"wholly_covered", {{kUnder, false, {}}, {{-10, -10, 120, 120}, true, {}}}, {}, false},
        HiddenCase{"covered_exactly", {{kUnder, false, {}}, {kUnder, true, {}}}, {}, false},
        // The cover drawn first: the blended piece shows over it.
        HiddenCase{
            "cover_drawn_first", {{{-10, -10, 120, 120}, true, {}}, {kUnder, false, {}}}, {10000}, true},
        HiddenCase{"cover_is_blended",
                   {{kUnder, false, {}}, {{-10, -10, 120, 120}, false, {}}},
                   {10000, 12100},
                   true},
        HiddenCase{"left_half_covered", {{kUnder, false, {}}, {{0, 0, 50, 100}, true, {}}}, {5000}, false},
        // The cover's edge runs through the centres of a column of pixels, which it does not draw.
        HiddenCase{"cover_ends_inside_a_pixel",
                   {{kUnder, false, {}}, {{-5, 0, 55.5f, 100}, true, {}}},
                   {5000},
                   false},
        HiddenCase{"covered_by_two_halves",
                   {{kUnder, false, {}}, {{0, 0, 100, 40}, true, {}}, {{0, 40, 100, 60}, true, {}}},
                   {},
                   false},
        HiddenCase{"a_hole_between_covers",
                   {{kUnder, false, {}}, {{0, 0, 100, 40}, true, {}}, {{0, 41, 100, 59}, true, {}}},
                   {100},
                   false},
        HiddenCase{"ring_around_a_window",
                   {{kUnder, false, {}},
                    {{0, 0, 100, 30}, true, {}},
                    {{0, 70, 100, 30}, true, {}},
                    {{0, 30, 30, 40}, true, {}},
                    {{70, 30, 30, 40}, true, {}}},
                   {1600},
                   false},
        // The cover is clipped to the right half, so the left stays.
        HiddenCase{"cover_clipped",
                   {{kUnder, false, {}}, {{-10, -10, 120, 120}, true, {50, 0, 200, 200}}},
                   {5000},
                   false},
        // Only what the piece's own clip lets through needs covering.
        HiddenCase{"piece_clipped_under_cover",
                   {{kUnder, false, {0, 0, 40, 100}}, {{0, 0, 40, 100}, true, {}}},
                   {},
                   false},
        HiddenCase{"turned_piece_half_covered",
                   {{kUnder, false, {}, true}, {{0, 0, 50, 100}, true, {}}},
                   {10000},
                   true},
        HiddenCase{"turned_piece_wholly_covered",
                   {{kUnder, false, {}, true}, {{0, 0, 100, 100}, true, {}}},
                   {},
                   false},
        HiddenCase{
            "nothing_opaque", {{kUnder, false, {}}, {{20, 20, 10, 10}, false, {}}}, {10000, 100}, true}),
    [](const testing::TestParamInfo<HiddenCase>& i) { return std::string(i.param.name); });

struct OpenCase {
    const char* name;
    std::vector<Piece> pieces; // on a 200 x 100 picture
    GuiHiddenPieces::Box open;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenBox : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenBox, BoundsWhatTheOpaquePiecesLeaveUnpainted) {
    const OpenCase& c = GetParam();
    GuiDrawPlan plan = planOf(c.pieces);
    GuiHiddenPieces hidden;
    hidden.drop(plan);
    const GuiHiddenPieces::Box b = hidden.openBox(200, 100);
    EXPECT_EQ(b.x0, c.open.x0);
    EXPECT_EQ(b.y0, c.open.y0);
    EXPECT_EQ(b.x1, c.open.x1);
    EXPECT_EQ(b.y1, c.open.y1);
}

// A lens drawn as rows of black runs either side of it, as a cut scope texture comes: narrowest
// in the middle rows.
std::vector<Piece> lensRows() {
    std::vector<Piece> rows;
    const float inset[5] = {80, 60, 40, 60, 80};
    for (int r = 0; r < 5; ++r) {
        rows.push_back({{0, r * 20.0f, inset[r], 20}, true, {}});
        rows.push_back({{200 - inset[r], r * 20.0f, inset[r], 20}, true, {}});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Plans, OpenBox,
    testing::Values(
        OpenCase{"no_gui", {}, {0, 0, 200, 100}},
        OpenCase{"only_blended_pieces", {{{0, 0, 200, 100}, false, {}}}, {0, 0, 200, 100}},
        OpenCase{"bands_either_side",
                 {{{0, 0, 50, 100}, true, {}}, {{150, 0, 50, 100}, true, {}}},
                 {50, 0, 150, 100}},
        OpenCase{"lens_rows", lensRows(), {40, 0, 160, 100}},
        OpenCase{"top_and_bottom_bars",
                 {{{-10, -10, 220, 30}, true, {}}, {{0, 80, 200, 30}, true, {}}},
                 {0, 20, 200, 80}},
        // Only the gap between the two lower covers is open.
        OpenCase{"gap_between_covers",
                 {{{0, 0, 200, 41}, true, {}}, {{0, 41, 90, 59}, true, {}}, {{95, 41, 105, 59}, true, {}}},
                 {90, 41, 95, 100}},
        OpenCase{"painted_all_over", {{{0, 0, 200, 100}, true, {}}}, {0, 0, 0, 0}},
        // Clipped to its right half, a full-screen cover leaves the left half open.
        OpenCase{"cover_clipped", {{{0, 0, 200, 100}, true, {100, 0, 100, 100}}}, {0, 0, 100, 100}},
        // Not a plain rectangle: its pixels are not known to be painted.
        OpenCase{"turned_cover", {{{0, 0, 100, 100}, true, {}, true}}, {0, 0, 200, 100}},
        // An edge through the centres of a column of pixels leaves that column open.
        OpenCase{"cover_ends_inside_a_pixel", {{{0, 0, 60.5f, 100}, true, {}}}, {60, 0, 200, 100}}),
    [](const testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

struct ClearCase {
    const char* name;
    std::vector<Piece> pieces;     // on a 200 x 100 picture whose middle (x 50 to 150) is kept
    bool left;                     // some part is left to the clear
    std::vector<int> opaquePixels; // of each opaque batch left, in order
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class LeftToClear : public testing::TestWithParam<ClearCase> {};

TEST_P(LeftToClear, LeavesOnlyWhatTheClearPaintsTheSame) {
    const ClearCase& c = GetParam();
    GuiDrawPlan plan = planOf(c.pieces);
    const std::vector<int> blendedBefore = pixelsOf(plan, true);
    Color color = Color::black();
    EXPECT_EQ(GuiHiddenPieces().leaveToClear(plan, {50, 0, 150, 100}, color), c.left);
    EXPECT_EQ(pixelsOf(plan, false), c.opaquePixels);
    EXPECT_EQ(pixelsOf(plan, true), blendedBefore) << "blended pieces are drawn as they were";
    if (c.left) {
        EXPECT_EQ(color.r, kRust.r);
        EXPECT_EQ(color.g, kRust.g);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LeftToClear,
    testing::Values(ClearCase{"band_outside", {{{0, 0, 40, 100}, true, {}, false, kRust}}, true, {}},
                    // Cut on the kept box's edge: its ten columns inside stay.
                    ClearCase{"band_reaching_in", {{{0, 0, 60, 100}, true, {}, false, kRust}}, true, {1000}},
                    ClearCase{"inside", {{{60, 10, 20, 20}, true, {}, false, kRust}}, false, {400}},
                    // Something drawn before it shows where it is left out.
                    ClearCase{"piece_under_it",
                              {{{10, 10, 10, 10}, false, {}}, {{0, 0, 40, 100}, true, {}, false, kRust}},
                              false,
                              {4000}},
                    ClearCase{"piece_drawn_over_it",
                              {{{0, 0, 40, 100}, true, {}, false, kRust}, {{10, 10, 10, 10}, false, {}}},
                              true,
                              {}},
                    // One colour only: the first is left to the clear, the other drawn.
                    ClearCase{"two_colours",
                              {{{0, 0, 40, 100}, true, {}, false, kRust},
                               {{160, 0, 40, 100}, true, {}, false, Color::white()}},
                              true,
                              {4000}},
                    ClearCase{"see_through",
                              {{{0, 0, 40, 100}, true, {}, false, Color(0.7f, 0.3f, 0.1f, 0.5f)}},
                              false,
                              {4000}},
                    ClearCase{"blended_piece", {{{0, 0, 40, 100}, false, {}, false, kRust}}, false, {}},
                    ClearCase{
                        "not_a_plain_rectangle", {{{0, 0, 40, 100}, true, {}, true, kRust}}, false, {4000}}),
    [](const testing::TestParamInfo<ClearCase>& i) { return std::string(i.param.name); });

// The red edge under a scope: a see-through frame under an overlay that is black but for a lens,
// and a button over both. Drawn with and without leaving out the hidden parts.
class HiddenPicture : public rendertest::OwnRendererTest<float> {
protected:
    static constexpr int kW = 240, kH = 136;
    static Texture draw(float edgeAlpha, bool leaveOut) {
        World world;
        auto backdrop = std::make_shared<Texture>(8, 8, "backdrop");
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                backdrop->SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.6f, 1));
        backdrop->Apply();
        auto edge = std::make_shared<Texture>(64, 64, "edge");
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = std::max(std::abs((x + 0.5f) / 32 - 1), std::abs((y + 0.5f) / 32 - 1));
                const float a = std::clamp((d - 0.72f) / 0.28f, 0.0f, 1.0f);
                edge->SetPixel(x, y, Color(1, 1, 1, a * a));
            }
        edge->Apply();
        auto scope = std::make_shared<Texture>(160, 90, "scope");
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 160; ++x) {
                const float d = std::hypot(x + 0.5f - 80, y + 0.5f - 45) / 40.0f;
                scope->SetPixel(
                    x, y, Color(0, 0.02f, 0, std::max(std::clamp((d - 0.9f) / 0.1f, 0.0f, 1.0f), 0.06f)));
            }
        scope->wrapMode = edge->wrapMode = TextureWrap::Clamp;
        scope->Apply();
        GuiDrawList& list = world.service<GuiDrawList>();
        list.addQuad(Rect(0, 0, kW, kH), {0, 0, 1, 1}, Color::white(), backdrop);
        list.addQuad(Rect(0, 0, kW, kH), {0, 0, 1, 1}, Color(0.92f, 0.1f, 0.06f, edgeAlpha), edge);
        list.addQuad(Rect(-20, -12, kW + 40, kH + 24), {0, 0, 1, 1}, Color::white(), scope);
        list.addQuad(Rect(180, 90, 50, 30), {0, 0, 1, 1}, Color(0.9f, 0.8f, 0.1f, 0.5f), nullptr);
        GlRendererOptions options;
        options.guiHiddenPieces = leaveOut;
        return drawFrame(world, options, kW, kH, 1);
    }
};

TEST_P(HiddenPicture, LooksTheSame) {
    const Texture all = draw(GetParam(), false), trimmed = draw(GetParam(), true);
    ASSERT_EQ(all.pixels().size(), trimmed.pixels().size());
    ASSERT_EQ(all.width(), kW);
    int worst = 0, red = 0;
    for (size_t i = 0; i < all.pixels().size(); ++i)
        worst = std::max(worst, std::abs(int(all.pixels()[i]) - int(trimmed.pixels()[i])));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color c = all.GetPixel(x, y);
            red += c.r > c.g + 0.3f && c.r > c.b + 0.3f;
        }
    EXPECT_LE(worst, 1);
    if (GetParam() == 1.0f) {
        EXPECT_GT(red, 200) << "the red edge shows inside the lens";
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, HiddenPicture, testing::Values(1.0f, 0.4f));

} // namespace
