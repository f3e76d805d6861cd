#pragma once
// The float picture a texture recipe is painted on, and the loops that paint its layers. The
// loops are written for speed (a menu backdrop is half a million pixels times forty layers) but
// each pixel gets exactly the arithmetic it would get from shading it alone, so a recipe paints
// the same bytes whichever loop draws it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "host/math/color.h"
#include "host/math/mathf.h"

namespace host::paint {

enum class Blend { Over, Multiply, Add };

// Puts colour c with coverage `cover` (0..1) over d.
template <Blend B>
inline void blendPixel(Color& d, const Color& c, float cover) {
    const float a = Mathf::Clamp01(c.a * cover);
    if (a <= 0) return;
    if constexpr (B == Blend::Over) {
        if (a >= 1) { // what the blend below gives for a full cover, without its arithmetic
            d = Color(c.r, c.g, c.b, 1);
            return;
        }
        const float outA = a + d.a * (1 - a);
        const Color rgb = (c * a + d * (d.a * (1 - a))) / (outA > 0 ? outA : 1);
        d = Color(rgb.r, rgb.g, rgb.b, outA);
    } else if constexpr (B == Blend::Multiply) {
        d = Color(Mathf::Lerp(d.r, d.r * c.r, a), Mathf::Lerp(d.g, d.g * c.g, a),
                  Mathf::Lerp(d.b, d.b * c.b, a), d.a);
    } else {
        d = Color(std::min(1.0f, d.r + c.r * a), std::min(1.0f, d.g + c.g * a), std::min(1.0f, d.b + c.b * a),
                  std::max(d.a, a));
    }
}

// Calls f.template operator()<B>() with the blend as a compile-time constant, so that the pixel
// loops carry no switch.
template <class F>
inline void withBlend(Blend blend, F&& f) {
    switch (blend) {
    case Blend::Over:
        return f.template operator()<Blend::Over>();
    case Blend::Multiply:
        return f.template operator()<Blend::Multiply>();
    case Blend::Add:
        return f.template operator()<Blend::Add>();
    }
}

// Where a shape's row is painted: pixels [from, to) are shaded, and those in [fullFrom, fullTo)
// are known to be wholly covered, so they take the colour without shading. Pixels outside
// [from, to) have no coverage at all.
struct RowSpan {
    int from = 0, to = 0;
    int fullFrom = 0, fullTo = 0;
};

struct Canvas {
    int w, h;
    std::vector<Color> px;

    float shorter() const { return float(std::min(w, h)); }
    Color* row(int y) { return px.data() + size_t(y) * w; }

    void put(int x, int y, const Color& c, float cover, Blend blend) {
        Color& d = px[size_t(y) * w + x];
        withBlend(blend, [&]<Blend B>() { blendPixel<B>(d, c, cover); });
    }

    // Calls shade(px, py) -> (colour, coverage) for every pixel centre, in pixel units.
    template <class F>
    void paint(Blend blend, F&& shade) {
        paintBox(blend, 0, 0, float(w), float(h), shade);
    }
    // The same over the pixels whose centres lie in [x0, x1) × [y0, y1): shapes paint only their
    // bounding box, which makes recipes of many small parts (rivets, icons) cheap.
    template <class F>
    void paintBox(Blend blend, float x0, float y0, float x1, float y1, F&& shade) {
        paintShape(
            blend, x0, y0, x1, y1,
            [](float) {
                return RowSpan{-1 << 30, 1 << 30, 0, 0};
            },
            Color(), shade);
    }
    // A shape within a box: span(py) tells which pixels of the row with centre py can be covered
    // and which are wholly covered by `color` (see RowSpan); shade gives the rest.
    template <class S, class F>
    void paintShape(Blend blend, float x0, float y0, float x1, float y1, S&& span, const Color& color,
                    F&& shade) {
        const int xa = std::max(0, int(std::floor(x0))), xb = std::min(w, int(std::ceil(x1)));
        const int ya = std::max(0, int(std::floor(y0))), yb = std::min(h, int(std::ceil(y1)));
        withBlend(blend, [&]<Blend B>() {
            for (int y = ya; y < yb; ++y) {
                const float py = y + 0.5f;
                const RowSpan s = span(py);
                const int from = std::clamp(s.from, xa, xb), to = std::clamp(s.to, from, xb);
                const int fullFrom = std::clamp(s.fullFrom, from, to);
                const int fullTo = std::clamp(s.fullTo, fullFrom, to);
                Color* d = row(y);
                auto shaded = [&](int a, int b) {
                    for (int x = a; x < b; ++x) {
                        const auto [c, cover] = shade(x + 0.5f, py);
                        blendPixel<B>(d[x], c, cover);
                    }
                };
                shaded(from, fullFrom);
                for (int x = fullFrom; x < fullTo; ++x)
                    blendPixel<B>(d[x], color, 1.0f);
                shaded(fullTo, to);
            }
        });
    }
    // Whole rows at full coverage: rowColors(py, colors) writes the colour of each of the w
    // pixels of the row whose centre is py.
    template <class F>
    void paintRows(Blend blend, F&& rowColors) {
        std::vector<Color> colors(static_cast<size_t>(w));
        withBlend(blend, [&]<Blend B>() {
            for (int y = 0; y < h; ++y) {
                rowColors(y + 0.5f, colors.data());
                Color* d = row(y);
                for (int x = 0; x < w; ++x)
                    blendPixel<B>(d[x], colors[size_t(x)], 1.0f);
            }
        });
    }
};

// Coverage of a signed distance (pixels, negative inside) with a soft edge.
inline float coverage(float distance, float softPixels) {
    float s = std::max(softPixels, 0.75f);
    return Mathf::Clamp01(0.5f - distance / s);
}

// The row span of a disc of radius `outer` around (cx, cy) with, inside it, the disc of radius
// `inner` wholly covered (none when inner <= 0). Both are widened (outer) or narrowed (inner) by a
// pixel so that rounding never decides a pixel's fate.
inline RowSpan discSpan(float cx, float cy, float outer, float inner, float py) {
    const float dy = std::abs(py - cy);
    RowSpan s;
    outer += 1;
    if (dy >= outer) return s;
    const float half = std::sqrt(outer * outer - dy * dy) + 1;
    s.from = int(std::floor(cx - half - 0.5f)), s.to = int(std::ceil(cx + half - 0.5f)) + 1;
    inner -= 1;
    if (inner > dy) {
        const float full = std::sqrt(inner * inner - dy * dy) - 1;
        if (full > 0)
            s.fullFrom = int(std::ceil(cx - full - 0.5f)), s.fullTo = int(std::floor(cx + full - 0.5f)) + 1;
    }
    return s;
}

} // namespace host::paint
