/*
 * Turns a named content texture into a Texture: a PNG is decoded, a JSON recipe is painted layer
 * by layer onto a canvas of colours and then rounded to bytes. loadTexture() asks the cache first,
 * under a key taken from the file's content, and decodes or paints on a miss. textureBakeJobs()
 * fills the same cache ahead of time through the same paintTextureRecipe(), so a later load finds
 * the result. Most faults in a recipe are reported and painting goes on with a default, so a
 * returned texture does not by itself mean a faultless recipe.
 */
#include "host/render/texture_assets.h"

#include "host/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "host/core/log.h"
#include "host/core/parallel.h"
#include "host/math/mathf.h"
#include "host/math/rect.h"
#include "host/render/asset_file_context.h"
#include "host/render/paint_canvas.h"
#include "host/render/png_io.h"
#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace host {

template <>
struct EnumNames<TextureWrap> {
    static constexpr std::pair<const char*, TextureWrap> values[] = {{"Repeat", TextureWrap::Repeat},
                                                                     {"Clamp", TextureWrap::Clamp}};
};
template <>
struct EnumNames<TextureFilter> {
    static constexpr std::pair<const char*, TextureFilter> values[] = {
        {"Point", TextureFilter::Point},
        {"Bilinear", TextureFilter::Bilinear},
        {"Trilinear", TextureFilter::Trilinear}};
};

namespace {

// Longest side a recipe may ask for; at 4096 x 4096 the texture's bytes alone take 64 MiB.
constexpr int kMaxSide = 4096;

using paint::Blend;
using paint::Canvas;
using paint::coverage;

// The distance between two points, as Vector2::Distance gives it, where the compiler can see it.
inline float distance(float x, float y, Vector2 c) {
    const float dx = x - c.x, dy = y - c.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Unsigned arithmetic wraps, so overflow is well defined and equal inputs give equal values on any
// machine. Changing a constant changes the look of each noise layer painted from then on.
uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 24 bits, which a float holds exactly, and divides by their largest value: the
// result runs from 0 to 1, both included.
float cellValue(int cx, int cy, uint32_t seed) {
    return float(hash3(cx, cy, seed) & 0xffffff) / float(0xffffff);
}

// One octave of value noise that repeats every `period` cells, so tiled textures show no seam,
// laid over a canvas row by row: each column's cells and weight are found once, and the cells of
// the lattice row pair a pixel row falls between are valued once for all the pixel rows between.
class NoiseOctave {
public:
    // The lattice is worth keeping while filling its two rows (2 * period values) costs no more
    // than one pixel row valued directly (4 * width values), hence period <= 2 * width.
    NoiseOctave(int width, int period, uint32_t seed)
        : period_(period), seed_(seed), x0_(size_t(width)), x1_(size_t(width)), sx_(size_t(width)),
          lattice_(period <= 2 * width) {
        for (int x = 0; x < width; ++x) {
            // Sampled at the pixel's centre. With width 8 and period 4, column 3 gives u = 1.75:
            // cells 1 and 2 with f = 0.75, smoothed to 0.84. Column 7 gives u = 3.75: cells 3 and
            // 4, and 4 wraps to 0, which joins the right edge to the left.
            const float u = (x + 0.5f) / width * period;
            const int c = int(std::floor(u));
            const float f = u - c;
            x0_[size_t(x)] = wrap(c), x1_[size_t(x)] = wrap(c + 1);
            // The smoothed weight has no slope at either end, so cell borders leave no creases.
            sx_[size_t(x)] = f * f * (3 - 2 * f);
        }
        if (lattice_) low_.resize(size_t(period)), high_.resize(size_t(period));
    }
    // Adds amp times the noise of the row whose centre is py (of `height` rows) to sum.
    void addRow(float py, int height, float amp, float* sum) {
        // The same mapping as for the columns, done per call because the row is known only now.
        // The call may refill the kept lattice rows, so one octave must not serve two threads at
        // once.
        const float v = py / height * period_;
        const int r = int(std::floor(v));
        const float f = v - r;
        const float sy = f * f * (3 - 2 * f);
        const int y0 = wrap(r), y1 = wrap(r + 1);
        const size_t w = x0_.size();
        if (lattice_) {
            // Comparing y0 is enough, since y1 follows from it. Rows may come in any order;
            // neighbouring ones are merely cheaper, as they mostly share a lattice pair.
            if (y0 != latticeRow_) {
                for (int cx = 0; cx < period_; ++cx)
                    low_[size_t(cx)] = cellValue(cx, y0, seed_), high_[size_t(cx)] = cellValue(cx, y1, seed_);
                latticeRow_ = y0;
            }
            for (size_t x = 0; x < w; ++x)
                sum[x] += amp * blend(low_[size_t(x0_[x])], low_[size_t(x1_[x])], high_[size_t(x0_[x])],
                                      high_[size_t(x1_[x])], sx_[x], sy);
        } else {
            // With more than two cells to a pixel, most lattice cells would never be looked at, so
            // just the four corners of each pixel are valued.
            for (size_t x = 0; x < w; ++x)
                sum[x] += amp * blend(cellValue(x0_[x], y0, seed_), cellValue(x1_[x], y0, seed_),
                                      cellValue(x0_[x], y1, seed_), cellValue(x1_[x], y1, seed_), sx_[x], sy);
        }
    }

private:
    // The % operator keeps the sign of c, so the period is added before the second one: for period
    // 8, -1 becomes -1, then 7.
    int wrap(int c) const { return ((c % period_) + period_) % period_; }
    // Mixes along x within each of the two lattice rows, then between the rows by sy.
    static float blend(float c00, float c10, float c01, float c11, float sx, float sy) {
        const float a = Mathf::LerpUnclamped(c00, c10, sx);
        const float b = Mathf::LerpUnclamped(c01, c11, sx);
        return Mathf::LerpUnclamped(a, b, sy);
    }
    int period_;
    uint32_t seed_;
    std::vector<int> x0_, x1_; // each column's cells, wrapped
    std::vector<float> sx_;    // and its smoothed weight between them
    bool lattice_;             // few cells across: value a lattice row once, not each pixel's corners
    std::vector<float> low_, high_;
    // No wrapped row is negative, so -1 makes the first addRow() fill both lattice rows.
    int latticeRow_ = -1;
};

// Reads each font file at most once per process; null means it is missing or empty. The pointer
// stays valid because the vectors are static. They carry no lock, so the first call for each
// weight has to finish before threads share them.
const std::vector<unsigned char>* fontBytes(bool bold) {
    static std::vector<unsigned char> regular, heavy;
    static bool tried[2] = {false, false};
    auto& bytes = bold ? heavy : regular;
    if (!tried[bold]) {
        // Set before the read, so a missing font is looked for and warned about once, not at each
        // text layer.
        tried[bold] = true;
        std::string file =
            std::string(ROTORFIRE_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        std::ifstream in(file, std::ios::binary);
        if (in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            log::warnf("texture recipes: font {} is missing; text layers stay empty", file);
    }
    return bytes.empty() ? nullptr : &bytes;
}

// Decodes UTF-8 into code points (bad bytes become '?').
std::vector<int> codepoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte's top bits give the length: 110 starts two bytes, 1110 three, 11110 four.
        // A stray continuation byte matches none of them and gives 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the string also goes this way, which keeps s[i + k] in
        // range below. Just one byte is skipped, so decoding picks up again at the next.
        if (n == 0 || i + n > s.size()) {
            out.push_back('?'), ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte, and each further byte adds six bits.
        // For C3 A9, C3 & 1F = 3, then (3 << 6) | 29 = E9, which is é.
        int cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (s[i + k] & 0x3f);
        out.push_back(cp), i += n;
    }
    return out;
}

// Draws one line in two passes: the first sums advances and kerning to get the width, the second
// rasterises the glyphs while moving the pen by the same amounts. Both passes must add up alike,
// or the text drifts off centre. Without a font, with empty text or below one pixel it paints
// nothing.
void paintText(Canvas& cv, const std::string& text, float sizePx, Vector2 centre, Color color, bool bold,
               Blend blend) {
    const auto* bytes = fontBytes(bold);
    if (!bytes || text.empty() || sizePx < 1) return;
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) return;
    float scale = stbtt_ScaleForPixelHeight(&font, sizePx);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    auto cps = codepoints(text);
    float width = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, cps[i], &adv, &lsb);
        width += adv * scale;
        // Kerning belongs to a pair of glyphs, so the last one adds none.
        if (i + 1 < cps.size()) width += stbtt_GetCodepointKernAdvance(&font, cps[i], cps[i + 1]) * scale;
    }
    // Baseline placed so that the text's ascent-to-descent box is centred, in top-down rows.
    float penX = centre.x - width * 0.5f;
    // descent is negative below the baseline, so the sum is the difference of the two extents.
    // With ascent 1900, descent -500 and scale 0.01, the baseline lies 7 rows below the centre:
    // the box then reaches from 19 rows above it to 5 below, 12 either side of the centre.
    float baselineTop = (cv.h - centre.y) + (ascent + descent) * 0.5f * scale;
    for (size_t i = 0; i < cps.size(); ++i) {
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&font, cps[i], scale, scale, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: it draws nothing but still moves the pen below.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(size_t(gw) * gh);
            stbtt_MakeCodepointBitmap(&font, glyph.data(), gw, gh, gw, scale, scale, cps[i]);
            // Rounding is done on a copy for each glyph; penX keeps its fraction, so rounding
            // errors do not add up along the line. x0 and y0 are offsets from the pen position on
            // the baseline.
            int left = int(std::lround(penX)) + x0, top = int(std::lround(baselineTop)) + y0;
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    // Glyph rows run from the top down and canvas rows from the bottom up, so the
                    // row is mirrored. Text may hang over the canvas; the pixels outside are
                    // skipped.
                    int px = left + gx, rowFromTop = top + gy, py = cv.h - 1 - rowFromTop;
                    if (px < 0 || px >= cv.w || py < 0 || py >= cv.h) continue;
                    cv.put(px, py, color, glyph[size_t(gy) * gw + gx] / 255.0f, blend);
                }
        }
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&font, cps[i], &adv, &lsb);
        penX += adv * scale;
        if (i + 1 < cps.size()) penX += stbtt_GetCodepointKernAdvance(&font, cps[i], cps[i + 1]) * scale;
    }
}

// Signed distance to the rounded outline, negative inside. For a 10 x 10 rectangle with radius 2,
// a point 7 right of the centre has qx = 7 - 3 = 4 and qy = -3, giving 4 + 0 - 2 = 2 pixels
// outside; the centre itself gives 0 - 3 - 2 = -5.
float roundedRectDistance(Vector2 p, Rect r, float radius) {
    Vector2 c = r.center();
    Vector2 half(r.width * 0.5f, r.height * 0.5f);
    // A radius above half the shorter side would leave a core of negative size, so it is limited
    // to that.
    radius = std::min(radius, std::min(half.x, half.y));
    float qx = std::abs(p.x - c.x) - (half.x - radius), qy = std::abs(p.y - c.y) - (half.y - radius);
    float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Reads the fields shared by the layer types first, then lets the type's branch supply colour and
// coverage for the canvas to blend. A layer that is no object, or whose type is missing or
// unknown, is reported and leaves the canvas as it was.
void paintLayer(Canvas& cv, const nlohmann::json& layer, const std::string& path, AssetFileContext& ctx) {
    if (!layer.is_object()) {
        ctx.expected(path, "a layer object with a \"type\"");
        return;
    }
    std::string type;
    if (!ctx.read(layer, "type", type, path)) {
        ctx.expected(path + "/type", "the layer's type (fill, gradient, noise, circle, ring, roundedRect, "
                                     "crosshair, text)");
        return;
    }
    Blend blend = Blend::Over;
    std::string blendName = "over";
    // An unknown blend name is reported, and the layer is still painted with Over.
    if (ctx.read(layer, "blend", blendName, path)) {
        if (blendName == "multiply")
            blend = Blend::Multiply;
        else if (blendName == "add")
            blend = Blend::Add;
        else if (blendName != "over")
            ctx.expected(path + "/blend", "over, multiply or add");
    }
    // Radii, widths and softness are multiplied by this one unit on both axes, so a circle stays
    // round on an oblong canvas. Centres and rectangles are fractions of the width and height
    // instead.
    const float unit = cv.shorter();
    Color color = Color::white();
    ctx.read(layer, "color", color, path);
    Vector2 centre(0.5f, 0.5f);
    ctx.read(layer, "center", centre, path);
    Vector2 cpx(centre.x * cv.w, centre.y * cv.h);
    float softness = 0;
    ctx.read(layer, "softness", softness, path);
    const float softPx = softness * unit;
    // Beyond this distance outside a shape its soft edge has no coverage left (see coverage()).
    const float edgeReach = std::max(softPx, 0.75f) + 1.0f;

    if (type == "fill") {
        cv.paintRows(blend, [&](float, Color* colors) { std::fill_n(colors, cv.w, color); });
    } else if (type == "gradient") {
        Color from = Color::black(), to = Color::white();
        std::string direction = "vertical";
        ctx.read(layer, "from", from, path), ctx.read(layer, "to", to, path);
        ctx.read(layer, "direction", direction, path);
        // An unknown direction is reported and then painted as vertical, by the last branch below.
        if (direction != "vertical" && direction != "horizontal" && direction != "radial")
            ctx.expected(path + "/direction", "vertical, horizontal or radial");
        // The direction is chosen once for the layer, not at every pixel.
        if (direction == "horizontal") {
            // Each row of a horizontal gradient is the same, so its colours are found once and
            // copied.
            std::vector<Color> columns(size_t(cv.w));
            for (int x = 0; x < cv.w; ++x)
                columns[size_t(x)] = Color::Lerp(from, to, (x + 0.5f) / cv.w);
            cv.paintRows(blend,
                         [&](float, Color* colors) { std::copy(columns.begin(), columns.end(), colors); });
        } else if (direction == "radial") {
            // The blend reaches "to" at half a unit from the centre.
            cv.paint(blend, [&](float x, float y) {
                return std::pair{Color::Lerp(from, to, distance(x, y, cpx) / (0.5f * unit)), 1.0f};
            });
        } else {
            // Row 0 is at the bottom, so "from" lies at the lower edge and "to" at the upper.
            cv.paintRows(blend, [&](float y, Color* colors) {
                std::fill_n(colors, cv.w, Color::Lerp(from, to, y / cv.h));
            });
        }
    } else if (type == "noise") {
        Color from = Color::black(), to = Color::white();
        int scale = 8, octaves = 4, seed = 1;
        ctx.read(layer, "from", from, path), ctx.read(layer, "to", to, path);
        ctx.read(layer, "scale", scale, path), ctx.read(layer, "octaves", octaves, path);
        ctx.read(layer, "seed", seed, path);
        // A scale of at least 1 keeps the period from being zero, by which wrap() would divide.
        // The upper limits bound the work: the finest octave has at most 1024 * 128 cells across.
        scale = Mathf::Clamp(scale, 1, 1024), octaves = Mathf::Clamp(octaves, 1, 8);
        std::vector<NoiseOctave> layers;
        std::vector<float> amps;
        float weight = 0, amp = 1;
        // Each octave doubles the cells and halves the strength. Scale 8 with 4 octaves gives
        // periods 8, 16, 32 and 64 with strengths 1, 0.5, 0.25 and 0.125, so weight ends at 1.875.
        // The periods stay whole numbers, which lets the sum tile as each octave does, and the
        // seed step gives each octave a lattice of its own.
        for (int o = 0, period = scale; o < octaves; ++o, period *= 2) {
            layers.emplace_back(cv.w, period, uint32_t(seed + o * 101));
            amps.push_back(amp);
            weight += amp, amp *= 0.5f;
        }
        std::vector<float> sum(size_t(cv.w));
        // One sum buffer and the octaves' kept lattice rows serve all rows, so the rows must be
        // painted one at a time. Dividing by weight brings the sum back to 0 to 1.
        cv.paintRows(blend, [&](float y, Color* colors) {
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (size_t o = 0; o < layers.size(); ++o)
                layers[o].addRow(y, cv.h, amps[o], sum.data());
            for (size_t x = 0; x < sum.size(); ++x)
                colors[x] = Color::Lerp(from, to, sum[x] / weight);
        });
    } else if (type == "circle") {
        float radius = 0.5f;
        ctx.read(layer, "radius", radius, path);
        const float reach = radius * unit + edgeReach;
        // Beyond half the soft edge outside the rim nothing is covered; as far inside, all of it.
        const float halfEdge = 0.5f * std::max(softPx, 0.75f);
        cv.paintShape(
            blend, cpx.x - reach, cpx.y - reach, cpx.x + reach, cpx.y + reach,
            [&](float y) {
                // With a unit of 64, radius 0.5 and no softness the two radii are 32.375 and
                // 31.625: just the thin band between them needs a distance for each pixel.
                return paint::discSpan(cpx.x, cpx.y, radius * unit + halfEdge, radius * unit - halfEdge, y);
            },
            color,
            [&](float x, float y) {
                return std::pair{color, coverage(distance(x, y, cpx) - radius * unit, softPx)};
            });
    } else if (type == "ring") {
        float radius = 0.4f, width = 0.05f;
        ctx.read(layer, "radius", radius, path), ctx.read(layer, "width", width, path);
        const float reach = radius * unit + width * unit * 0.5f + edgeReach;
        cv.paintBox(blend, cpx.x - reach, cpx.y - reach, cpx.x + reach, cpx.y + reach, [&](float x, float y) {
            // Distance from the circle midway through the band, less half the band's width. With a
            // unit of 100 and the defaults the band runs from 37.5 to 42.5, and a point 44 from
            // the centre gives 4 - 2.5 = 1.5 outside.
            float d = std::abs(distance(x, y, cpx) - radius * unit) - width * unit * 0.5f;
            return std::pair{color, coverage(d, softPx)};
        });
    } else if (type == "roundedRect") {
        Rect r(0.1f, 0.1f, 0.8f, 0.8f);
        float radius = 0.1f;
        ctx.read(layer, "rect", r, path), ctx.read(layer, "radius", radius, path);
        Rect px(r.x * cv.w, r.y * cv.h, r.width * cv.w, r.height * cv.h);
        // Inside the box inset by the corner radius or half the soft edge (and a pixel to spare)
        // everything is covered.
        const Vector2 c = px.center();
        // Limited in the same way as in roundedRectDistance(), so that the full area below fits
        // the outline the pixels are measured against.
        const float rad = std::min(radius * unit, std::min(px.width, px.height) * 0.5f);
        const float inset = std::max(rad, 0.5f * std::max(softPx, 0.75f)) + 1;
        const float fullX = px.width * 0.5f - inset, fullY = px.height * 0.5f - inset;
        cv.paintShape(
            blend, px.x - edgeReach, px.y - edgeReach, px.xMax() + edgeReach, px.yMax() + edgeReach,
            [&](float y) {
                paint::RowSpan s{-1 << 30, 1 << 30, 0, 0};
                // Picks the columns whose centres lie within fullX of the middle, fullTo being one
                // past the last. With c.x = 32 and fullX = 20 that is ceil(11.5) = 12 up to
                // floor(51.5) + 1 = 52. Where the insets eat up the box, or the row is near its
                // top or bottom, the stretch stays empty and coverage is worked out pixel by
                // pixel.
                if (rad >= 0 && fullX > 0 && std::abs(y - c.y) <= fullY)
                    s.fullFrom = int(std::ceil(c.x - fullX - 0.5f)),
                    s.fullTo = int(std::floor(c.x + fullX - 0.5f)) + 1;
                return s;
            },
            color,
            [&](float x, float y) {
                return std::pair{color, coverage(roundedRectDistance({x, y}, px, radius * unit), softPx)};
            });
    } else if (type == "crosshair") {
        float length = 0.45f, thickness = 0.03f, gap = 0.1f;
        bool dot = false;
        ctx.read(layer, "length", length, path), ctx.read(layer, "thickness", thickness, path);
        ctx.read(layer, "gap", gap, path), ctx.read(layer, "dot", dot, path);
        const float halfT = thickness * unit * 0.5f, g = gap * unit, l = length * unit;
        // Takes in the dot as well, whose radius of 1.5 * halfT can exceed a short arm.
        const float reach = std::max(l, halfT * 1.5f) + halfT + edgeReach;
        cv.paintBox(blend, cpx.x - reach, cpx.y - reach, cpx.x + reach, cpx.y + reach, [&](float x, float y) {
            // Taking absolute values folds the four quadrants into one, so two boxes stand for all
            // four arms.
            float dx = std::abs(x - cpx.x), dy = std::abs(y - cpx.y);
            // Distance to the nearest of the four arms (boxes from the gap out to the length).
            float armH = std::max(std::max(g - dx, dx - l), dy - halfT);
            // The largest of the three terms says how far a point is outside the box. With g = 10,
            // l = 45 and halfT = 1.5, a point 30 out along the arm gives -1.5, inside; one 5 out
            // gives 5, in the gap.
            float armV = std::max(std::max(g - dy, dy - l), dx - halfT);
            float d = std::min(armH, armV);
            if (dot) d = std::min(d, std::sqrt(dx * dx + dy * dy) - halfT * 1.5f);
            return std::pair{color, coverage(d, softPx)};
        });
    } else if (type == "text") {
        std::string text;
        float size = 0.3f;
        bool bold = true;
        ctx.read(layer, "text", text, path), ctx.read(layer, "size", size, path),
            ctx.read(layer, "bold", bold, path);
        // Glyphs are rasterised at the text's size: a huge size would take gigabytes for nothing.
        constexpr float maxTextSize = 4;      // canvas units
        constexpr float maxTextPixels = 1024; // glyph height
        constexpr size_t maxTextBytes = 1024;
        // Both limits are needed because the pixel height depends on the canvas: with a unit of
        // 4096 the default size of 0.3 comes to about 1229 pixels and is refused. A refused text
        // is reported and not painted.
        if (!(size > 0 && size <= maxTextSize && size * unit <= maxTextPixels))
            ctx.expected(path + "/size", "a text size above 0, at most 4 canvas units and 1024 pixels");
        else if (text.size() > maxTextBytes)
            ctx.expected(path + "/text", "a text of at most 1024 bytes");
        else
            paintText(cv, text, size * unit, cpx, color, bold, blend);
    } else {
        ctx.expected(path + "/type",
                     "fill, gradient, noise, circle, ring, roundedRect, crosshair or text, found \"" + type +
                         "\"");
    }
}

} // namespace

// Returns null just when the recipe is no object. Other faults still give a texture, so callers
// that must not keep a faulty one look at the diagnostics as well.
std::shared_ptr<Texture> paintTextureRecipe(const nlohmann::json& recipe, const std::string& label,
                                            ContentDiagnostics& diag) {
    AssetFileContext ctx(label, diag);
    if (!recipe.is_object()) {
        ctx.expected("", "an object with width, height and layers");
        return nullptr;
    }
    int w = 64, h = 64;
    ctx.read(recipe, "width", w), ctx.read(recipe, "height", h);
    // A size out of range is reported and clamped so that painting can go on: 5000 x 0 becomes
    // 4096 x 1.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        ctx.expected("/width", "a width and height from 1 to " + std::to_string(kMaxSide));
        w = Mathf::Clamp(w, 1, kMaxSide), h = Mathf::Clamp(h, 1, kMaxSide);
    }
    auto tex = std::make_shared<Texture>(w, h);
    ctx.read(recipe, "wrap", tex->wrapMode), ctx.read(recipe, "filter", tex->filterMode);
    // The canvas starts clear and the layers are blended in list order, so a later one lies over
    // those before it.
    Canvas cv{w, h, std::vector<Color>(size_t(w) * h, Color::clear())};
    if (auto it = recipe.find("layers"); it != recipe.end()) {
        if (!it->is_array())
            ctx.expected("/layers", "a list of layers");
        else
            for (size_t i = 0; i < it->size(); ++i)
                paintLayer(cv, (*it)[i], "/layers/" + std::to_string(i), ctx);
    }
    // Canvas and texture run row by row alike: one pass, rounded as SetPixel rounds.
    uint8_t* out = tex->pixels().data();
    // channelByte() limits each channel to 0 to 1 before rounding, so colours that added layers
    // push past 1 end at 255.
    for (const Color& c : cv.px) {
        *out++ = Texture::channelByte(c.r), *out++ = Texture::channelByte(c.g);
        *out++ = Texture::channelByte(c.b), *out++ = Texture::channelByte(c.a);
    }
    tex->Apply();
    return tex;
}

// A PNG takes precedence over a recipe of the same name. Null means that no picture could be had,
// and the reason has been reported.
std::shared_ptr<Texture> loadTexture(const std::string& name, ContentDiagnostics& diag) {
    auto dir = contentRoot() / "textures";
    auto png = dir / (name + ".png");
    auto recipe = dir / (name + ".json");
    std::shared_ptr<Texture> tex;
    if (std::filesystem::exists(png)) {
        // Decoded pictures are kept like painted ones, found by the file's bytes: reading the
        // pixels back costs a fraction of inflating them.
        std::ifstream in(png, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        std::string why = "cannot read the file";
        const uint64_t key = pictureKey(bytes);
        // A read that broke off must not reach the cache, since its key was made from incomplete
        // bytes.
        if (in.bad()) {
            tex = nullptr;
        } else if (!(tex = readCachedTexture(name, key))) {
            tex = decodePng(bytes, &why);
            if (tex) writeCachedTexture(name, key, *tex);
        }
        if (!tex) diag.report({"textures/" + name + ".png", "", "expected a PNG picture (" + why + ")"});
    } else if (std::filesystem::exists(recipe)) {
        // The key is the recipe's text as it stands: a kept texture is found without parsing it.
        if (auto text = readContentText(recipe, diag)) {
            const uint64_t key = recipeKey(*text);
            tex = readCachedTexture(name, key);
            if (!tex) {
                // diag may already hold faults from earlier content, so the count is compared
                // instead of asking whether it is empty.
                const size_t faultsBefore = diag.errors().size();
                if (auto json = parseContentText(*text, contentRelative(recipe), diag))
                    tex = paintTextureRecipe(*json, "textures/" + name + ".json", diag);
                // Only a clean recipe is kept, so its faults are reported on every load.
                if (tex && diag.errors().size() == faultsBefore) writeCachedTexture(name, key, *tex);
            }
        }
    } else {
        diag.report({"textures/" + name, "",
                     "expected a texture file textures/" + name + ".png or .json, there is none"});
    }
    if (tex) tex->name = name;
    return tex;
}

} // namespace host

namespace host {

// Works in two stages: the recipes are read and parsed in parallel, then those the cache lacks are
// grouped by key into jobs. Recipes with faults get no job, and without a cache directory there is
// nothing to do.
std::vector<BakeJob> textureBakeJobs(int threads) {
    if (!bakedCacheDir()) return {};
    namespace fs = std::filesystem;
    const fs::path dir = contentRoot() / "textures";
    const std::vector<std::string> names = recipeNames(dir, ".png");
    fontBytes(false), fontBytes(true); // read once before the threads share them
    // The recipes the cache lacks, read on a few threads...
    struct Recipe {
        std::string name;
        std::optional<nlohmann::json> json;
        uint64_t key = 0;
    };
    std::vector<Recipe> recipes(names.size());
    // Each call writes just its own slot of the vector, sized beforehand, and has its own
    // diagnostics, so the threads need no lock.
    parallelFor(names.size(), threads, [&](size_t i) {
        Recipe& r = recipes[i];
        r.name = names[i];
        ContentDiagnostics diag;
        diag.setLogging(false); // the load that follows reports any fault
        const fs::path file = dir / (r.name + ".json");
        const auto text = readContentText(file, diag);
        if (!text) return;
        r.key = recipeKey(*text);
        // Leaving json empty marks the recipe as needing no job; the grouping loop skips it.
        if (hasBaked("textures", r.name, r.key)) return;
        r.json = parseContentText(*text, contentRelative(file), diag);
        if (!r.json || !diag.errors().empty() || !r.json->is_object()) r.json.reset();
    });
    // ...then one job per distinct recipe: copies under other names are painted once.
    std::map<uint64_t, std::shared_ptr<std::vector<Recipe>>> byKey;
    for (auto& r : recipes) {
        if (!r.json) continue;
        auto& same = byKey[r.key];
        if (!same) same = std::make_shared<std::vector<Recipe>>();
        same->push_back(std::move(r));
    }
    std::vector<BakeJob> jobs;
    for (auto& entry : byKey) {
        auto same =
            entry.second; // a named copy: lambdas cannot capture a structured binding in every compiler
        // This reference serves the cost estimate here; the job itself reaches the recipe through
        // its shared pointer.
        const nlohmann::json& json = *same->front().json;
        // 64 is also paintTextureRecipe()'s size when the field is absent.
        auto number = [&](const char* field) {
            auto it = json.find(field);
            return it != json.end() && it->is_number() ? it->get<double>() : 64.0;
        };
        const auto layers = json.find("layers");
        constexpr double kNanosecondsPerPixelLayer = 2.5;
        // A rough estimate in nanoseconds, counting one layer more than the list holds. A 256 x
        // 256 recipe with three layers comes to 65536 * 2.5 * 4 = 655360, about 0.66 ms.
        const double cost = number("width") * number("height") * kNanosecondsPerPixelLayer *
                            double(layers != json.end() && layers->is_array() ? layers->size() + 1 : 1);
        // The job runs after this function has returned; capturing the shared pointer by value
        // keeps the group's recipes alive until then.
        jobs.push_back({cost, [same] {
                            const Recipe& first = same->front();
                            ContentDiagnostics diag;
                            diag.setLogging(false);
                            auto tex =
                                paintTextureRecipe(*first.json, "textures/" + first.name + ".json", diag);
                            // A faulty painting is not kept and counts as 0, so loadTexture() will
                            // paint it again and report the faults.
                            if (!tex || !diag.errors().empty()) return size_t(0);
                            // loadTexture() looks a texture up by name and key together, so the
                            // one painting is written under each name that shares the recipe.
                            for (const Recipe& r : *same)
                                writeCachedTexture(r.name, r.key, *tex);
                            return same->size();
                        }});
    }
    return jobs;
}

size_t bakeTextureRecipes(int threads) { return runBakeJobs(textureBakeJobs(threads), threads); }

} // namespace host
