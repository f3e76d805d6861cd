/*
 * Paints one white shape at a time through the texture recipe painter and compares each pixel's
 * alpha with coverage worked out independently from a signed distance. A table pairs the JSON of a
 * layer with a function giving the distance to the same shape's edge, so the two descriptions of a
 * shape must be changed together. The single test wraps the JSON into a whole recipe, paints it,
 * then walks the canvas and allows one level of rounding difference.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "host/render/texture.h"
#include "host/render/texture_assets.h"
#include "host/scene/content_file.h"

namespace {

// The painter skips the pixels a shape cannot touch and fills those it wholly covers without
// shading them; these cases check every pixel of a white shape on a clear canvas against the
// soft edge the recipe describes: coverage = clamp(0.5 - distance / max(softness, 0.75 px)).
struct Shape {
    const char* what;
    int width, height;
    const char* layer; // JSON of the layer, colour white
    // Signed distance (pixels) from a pixel centre to the shape's edge, negative inside.
    float (*distance)(float x, float y, int w, int h);
    // Width of the soft edge in pixels; 0 stands for a hard shape, which still gets the 0.75 pixel
    // minimum when coverage is worked out.
    float softPixels;
};

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float discAt(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Folds the point into one quarter of the box and measures from the centre of the corner arc. For
// a 10 by 4 box at the origin with radius 1, the point (12, 2) gives qx = 7 - 4 = 3 and qy = 0 - 1
// = -1, so the result is 3 + 0 - 1 = 2 pixels outside.
float boxAt(float x, float y, float bx, float by, float bw, float bh, float radius) {
    const float hx = bw * 0.5f, hy = bh * 0.5f;
    // A radius beyond half the shorter side would turn the inner extents negative. The box 8
    // pixels wide with radius 24 is therefore measured with radius 4.
    radius = std::min(radius, std::min(hx, hy));
    const float qx = std::abs(x - (bx + hx)) - (hx - radius), qy = std::abs(y - (by + hy)) - (hy - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Positions and box sizes scale with the canvas width and height, while radius and softness scale
// with the shorter side, as in 0.3 * 48 on a 64 by 48 canvas.
const Shape kShapes[] = {
    {"a hard disc in the middle", 64, 48, R"({"type": "circle", "center": [0.5, 0.5], "radius": 0.3})",
     [](float x, float y, int w, int h) { return discAt(x, y, 0.5f * w, 0.5f * h, 0.3f * 48); }, 0},
    {"a soft disc wider than the canvas", 40, 30,
     R"({"type": "circle", "center": [0.4, 0.6], "radius": 0.9, "softness": 0.5})",
     [](float x, float y, int w, int h) { return discAt(x, y, 0.4f * w, 0.6f * h, 0.9f * 30); }, 0.5f * 30},
    {"a disc centred off the canvas", 50, 50, R"({"type": "circle", "center": [-0.2, 1.1], "radius": 0.5})",
     [](float x, float y, int w, int h) { return discAt(x, y, -0.2f * w, 1.1f * h, 0.5f * 50); }, 0},
    {"a disc smaller than a pixel", 9, 9,
     R"({"type": "circle", "center": [0.5, 0.5], "radius": 0.02, "softness": 0.01})",
     [](float x, float y, int w, int h) { return discAt(x, y, 0.5f * w, 0.5f * h, 0.02f * 9); }, 0.01f * 9},
    {"a disc wholly soft edge", 32, 32,
     R"({"type": "circle", "center": [0.5, 0.5], "radius": 0.1, "softness": 0.8})",
     [](float x, float y, int w, int h) { return discAt(x, y, 0.5f * w, 0.5f * h, 0.1f * 32); }, 0.8f * 32},
    {"a rounded box", 60, 40,
     R"({"type": "roundedRect", "rect": [0.1, 0.2, 0.7, 0.5], "radius": 0.1, "softness": 0.05})",
     [](float x, float y, int w, int h) {
         return boxAt(x, y, 0.1f * w, 0.2f * h, 0.7f * w, 0.5f * h, 0.1f * 40);
     },
     0.05f * 40},
    {"a square-cornered box over the edge", 30, 20,
     R"({"type": "roundedRect", "rect": [-0.2, 0.5, 0.9, 0.9], "radius": 0})",
     [](float x, float y, int w, int h) { return boxAt(x, y, -0.2f * w, 0.5f * h, 0.9f * w, 0.9f * h, 0); },
     0},
    {"a hard box with its edges inside pixels", 40, 20,
     R"({"type": "roundedRect", "rect": [0.11, 0.23, 0.6, 0.5], "radius": 0})",
     [](float x, float y, int w, int h) { return boxAt(x, y, 0.11f * w, 0.23f * h, 0.6f * w, 0.5f * h, 0); },
     0},
    {"a box rounder than it is wide", 40, 40,
     R"({"type": "roundedRect", "rect": [0.3, 0.1, 0.2, 0.8], "radius": 0.6})",
     [](float x, float y, int w, int h) {
         return boxAt(x, y, 0.3f * w, 0.1f * h, 0.2f * w, 0.8f * h, 0.6f * 40);
     },
     0},
    {"a box thinner than a pixel", 20, 20,
     R"({"type": "roundedRect", "rect": [0.2, 0.2, 0.6, 0.01], "radius": 0})",
     [](float x, float y, int w, int h) { return boxAt(x, y, 0.2f * w, 0.2f * h, 0.6f * w, 0.01f * h, 0); },
     0},
};

TEST(TexturePainting, ShapesCoverEveryPixelTheirEdgeReachesAndNoOther) {
    for (const auto& shape : kShapes) {
        // The colour goes in right after the layer's opening brace; its trailing comma needs the
        // layer to have at least one key of its own.
        const std::string recipe = "{\"width\": " + std::to_string(shape.width) +
                                   ", \"height\": " + std::to_string(shape.height) + ", \"layers\": [" +
                                   std::string(shape.layer).insert(1, "\"color\": [1, 1, 1, 1], ") + "]}";
        host::ContentDiagnostics diag;
        auto tex = host::paintTextureRecipe(nlohmann::json::parse(recipe), shape.what, diag);
        ASSERT_TRUE(tex && diag.ok()) << shape.what;
        int covered = 0, wrong = 0;
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const float d = shape.distance(x + 0.5f, y + 0.5f, shape.width, shape.height);
                // The 0.75 floor also keeps a hard shape from dividing by zero. At d = 0 coverage
                // is 0.5 and alpha 128; a hard edge is full at d = -0.375 and gone at d = 0.375.
                const float cover = clamp01(0.5f - d / std::max(shape.softPixels, 0.75f));
                const int expected = int(cover * 255.0f + 0.5f);
                const int alpha = tex->pixels()[(size_t(y) * shape.width + x) * 4 + 3];
                covered += alpha > 0;
                // The count goes up for every pixel off by more than one level, but only the first
                // three are printed, so a badly painted shape does not flood the output.
                if (std::abs(alpha - expected) > 1 && wrong++ < 3)
                    ADD_FAILURE() << shape.what << ": pixel (" << x << ", " << y << ") alpha " << alpha
                                  << ", expected " << expected;
                if (alpha > 0) {
                    // Red stays at full strength even where alpha is partial, so the colour must
                    // not be multiplied by coverage.
                    EXPECT_EQ(tex->pixels()[(size_t(y) * shape.width + x) * 4], 255) << shape.what;
                }
            }
        EXPECT_EQ(wrong, 0) << shape.what;
        // Guards the shapes smaller than a pixel: the disc of radius 0.18 still gives its centre
        // pixel coverage 0.5 + 0.18 / 0.75 = 0.74.
        EXPECT_GT(covered, 0) << shape.what << " paints something";
    }
}

} // namespace
