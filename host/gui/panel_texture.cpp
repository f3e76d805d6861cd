/*
 * Paints rounded panel images pixel by pixel and reads their recipes from JSON. makePanelTexture
 * takes the signed distance from a pixel's centre to the rounded outline and derives from it the
 * corner smoothing, the outline and the limit of the highlight. The layers go on in a fixed order:
 * gradient, highlight, outline, then coverage. readPanelRecipe changes just the values whose keys
 * it finds, so the caller's PanelRecipe supplies the defaults.
 */
#include "host/gui/panel_texture.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {
// Signed distance from p to a rounded rectangle centred at the origin (negative inside).
float roundedBoxDistance(float px, float py, float halfW, float halfH, float r) {
    // Measured from the inner box whose corners are the centres of the arcs. With half sizes of 16
    // and r = 8, the point (15, 0) gives qx = 7 and qy = -8, so the distance is 7 - 8 = -1: one
    // pixel inside.
    float qx = std::abs(px) - (halfW - r), qy = std::abs(py) - (halfH - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color over(const Color& top, const Color& bottom) {
    float a = top.a + bottom.a * (1 - top.a);
    // Both layers are fully transparent here, and mix would divide by zero.
    if (a <= 0) return Color::clear();
    // Colours are not premultiplied, so each is weighted by its share of the alpha: 0.5 over 0.5
    // gives a = 0.75, two thirds of it from the top.
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha starts opaque, so the seven-character form, which fills three entries, needs no
        // case of its own.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            try {
                v[i] = unsigned(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
            } catch (...) {
                return false;
            }
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    return false;
}
} // namespace

std::shared_ptr<Texture> makePanelTexture(const PanelRecipe& p, std::string name) {
    int n = std::clamp(p.size, 4, 256);
    auto tex = std::make_shared<Texture>(n, n, std::move(name));
    tex->wrapMode = TextureWrap::Clamp;
    // A radius beyond half the size would turn the inner box of the distance function inside out;
    // at exactly half the panel is a circle.
    float half = float(n) * 0.5f, r = std::clamp(p.radius, 0.0f, half);
    for (int y = 0; y < n; ++y) {
        // Row 0 is the bottom: t runs from 0 at the top to 1 at the bottom.
        float t = 1.0f - (float(y) + 0.5f) / float(n);
        for (int x = 0; x < n; ++x) {
            float px = float(x) + 0.5f - half, py = float(y) + 0.5f - half;
            float d = roundedBoxDistance(px, py, half, half, r);
            // A pixel's coverage fades over one pixel around the outline. Outermost pixels on a
            // straight side have d = -0.5 and keep full coverage, so only the corners soften.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            Color c = Color::Lerp(p.fillTop, p.fillBottom, t);
            // With n = 32 and edgeWidth = 2 just row 29 qualifies, at distance 2.5; the test on d
            // keeps the line out of the outline at the corners.
            float topDistance = float(n - 1 - y) + 0.5f;
            if (p.edgeWidth > 0 && topDistance > p.edgeWidth && topDistance < p.edgeWidth + 1.5f &&
                d < -p.edgeWidth)
                c = over(p.highlight, c);
            if (p.edgeWidth > 0) {
                float e = std::clamp(d + p.edgeWidth + 0.5f, 0.0f, 1.0f); // 1 on the outline
                c = Color::Lerp(c, over(p.edge, c), e);
            }
            // Coverage comes last so that it fades fill, highlight and outline together.
            c.a *= coverage;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    return tex;
}

bool readPanelRecipe(const nlohmann::json& j, PanelRecipe& out, std::string& problem) {
    if (!j.is_object()) return problem = "a panel recipe object", false;
    // A nlohmann object iterates in key order by default, so "fill" sets both ends before
    // "fillBottom" or "fillTop" replaces one. The first bad key ends the read, with earlier keys
    // already stored in out.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        bool ok = true;
        if (k == "size")
            ok = v.is_number_integer(), out.size = ok ? v.get<int>() : out.size;
        else if (k == "radius")
            ok = v.is_number(), out.radius = ok ? v.get<float>() : out.radius;
        else if (k == "edgeWidth")
            ok = v.is_number(), out.edgeWidth = ok ? v.get<float>() : out.edgeWidth;
        else if (k == "fill")
            ok = readColor(v, out.fillTop), out.fillBottom = out.fillTop;
        else if (k == "fillTop")
            ok = readColor(v, out.fillTop);
        else if (k == "fillBottom")
            ok = readColor(v, out.fillBottom);
        else if (k == "edge")
            ok = readColor(v, out.edge);
        else if (k == "highlight")
            ok = readColor(v, out.highlight);
        else
            return problem = "a panel recipe key (size, radius, edgeWidth, fill, fillTop, fillBottom, edge, "
                             "highlight), found '" +
                             k + "'",
                   false;
        if (!ok) return problem = "a valid value for panel key '" + k + "'", false;
    }
    return true;
}

} // namespace host
