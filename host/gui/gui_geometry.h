#pragma once
// Rectangle helpers of the GUI: clip intersection and aspect-kept fitting.
#include <algorithm>

#include "host/math/rect.h"

namespace host {

inline constexpr Rect emptyClip() { return {-1e6f, -1e6f, 1e-3f, 1e-3f}; }
inline bool isEmptyClip(const Rect& r) { return r.width > 0 && r.width < 1e-2f && r.x < -1e5f; }

// The overlap of two clip rectangles, where a width of 0 means "no clipping".
inline Rect intersectClip(const Rect& a, const Rect& b) {
    if (a.width == 0) return b;
    if (b.width == 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // An empty overlap is a tiny rectangle far off the screen, which clips everything away.
    if (x1 <= x0 || y1 <= y0) return emptyClip();
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The largest rectangle of aspect w:h inside area, placed by ax, ay (0 left/top .. 1 right/bottom).
inline Rect fitRect(const Rect& area, float w, float h, float ax = 0.5f, float ay = 0.5f) {
    if (w <= 0 || h <= 0 || area.width <= 0 || area.height <= 0) return {area.x, area.y, 0, 0};
    float scale = std::min(area.width / w, area.height / h);
    float fw = w * scale, fh = h * scale;
    return {area.x + (area.width - fw) * ax, area.y + (area.height - fh) * ay, fw, fh};
}

} // namespace host
