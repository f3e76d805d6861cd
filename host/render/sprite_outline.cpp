#include "host/render/sprite_outline.h"

#include <algorithm>
#include <vector>

#include "host/render/texture.h"

namespace host {

SpriteOutline SpriteOutline::square() {
    SpriteOutline o;
    // Corners repeated: the fan round it is two triangles and four empty ones, which the
    // driver drops before any setup, so a small sprite costs what a plain quad does.
    o.points = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 0), Vector2(1, 1),
                Vector2(1, 1), Vector2(0, 1), Vector2(0, 1), Vector2(0, 0)};
    return o;
}

SpriteOutline outlineOf(const Texture& t, int reach) {
    const int w = t.width(), h = t.height();
    const auto& px = t.pixels();
    if (w <= 0 || h <= 0 || px.size() < size_t(w) * size_t(h) * 4) return SpriteOutline::square();
    // Extremes over the texels with any alpha, in texel units, of x, y, x + y and x - y.
    const bool repeat = t.wrapMode == TextureWrap::Repeat;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float minSum = 1e9f, maxSum = -1e9f, minDiff = 1e9f, maxDiff = -1e9f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] == 0) continue;
            // A repeating texture is sampled across its borders: content near one shows by the other.
            if (repeat && (x < reach || y < reach || x >= w - reach || y >= h - reach))
                return SpriteOutline::square();
            // The texel's square, widened by the reach.
            const float x0 = float(x - reach), x1 = float(x + 1 + reach);
            const float y0 = float(y - reach), y1 = float(y + 1 + reach);
            minX = std::min(minX, x0), maxX = std::max(maxX, x1);
            minY = std::min(minY, y0), maxY = std::max(maxY, y1);
            minSum = std::min(minSum, x0 + y0), maxSum = std::max(maxSum, x1 + y1);
            minDiff = std::min(minDiff, x0 - y1), maxDiff = std::max(maxDiff, x1 - y0);
        }
    if (minX > maxX) return SpriteOutline::square();
    minX = std::max(minX, 0.0f), maxX = std::min(maxX, float(w));
    minY = std::max(minY, 0.0f), maxY = std::min(maxY, float(h));
    // The box's corners cut along x + y and x - y; each cut stays inside its box edge, so the
    // octagon's points go round in order (two of them meet where a corner is not cut).
    auto clampX = [&](float v) { return std::clamp(v, minX, maxX); };
    auto clampY = [&](float v) { return std::clamp(v, minY, maxY); };
    const std::array<Vector2, 8> texels = {
        Vector2(clampX(minSum - minY), minY),  // bottom edge, from the bottom-left cut
        Vector2(clampX(maxDiff + minY), minY), // to the bottom-right cut
        Vector2(maxX, clampY(maxX - maxDiff)), // right edge
        Vector2(maxX, clampY(maxSum - maxX)),  Vector2(clampX(maxSum - maxY), maxY),  // top edge
        Vector2(clampX(minDiff + maxY), maxY), Vector2(minX, clampY(minX - minDiff)), // left edge
        Vector2(minX, clampY(minSum - minX)),
    };
    SpriteOutline o;
    for (size_t i = 0; i < 8; ++i)
        o.points[i] = Vector2(texels[i].x / float(w), texels[i].y / float(h));
    return o;
}

} // namespace host
