/*
 * Projects sprite centres to viewport pixels and keeps two running totals: the bounds of the
 * sprites and the sum of their clipped squares. covered() turns the bounds into whole pixels, and
 * worthReducing() weighs the summed area against that rectangle and the viewport.
 */
#include "host/render/sprite_footprint.h"

#include <algorithm>
#include <cmath>

namespace host {

void SpriteFootprint::add(const Matrix4x4& viewProj, const Vector3& centre, float radiusPixels) {
    const Vector4 clip = viewProj * Vector4(centre.x, centre.y, centre.z, 1.0f);
    // Written as a negated comparison so that a NaN w is dropped too.
    if (!(clip.w > 1e-6f)) return;
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(vw_);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * float(vh_);
    // One pixel more for the rasteriser's and the filter's reach.
    const float r = radiusPixels + 1.0f;
    x0_ = std::min(x0_, x - r), y0_ = std::min(y0_, y - r);
    x1_ = std::max(x1_, x + r), y1_ = std::max(y1_, y + r);
    const float w = std::min(x + radiusPixels, float(vw_)) - std::max(x - radiusPixels, 0.0f);
    const float h = std::min(y + radiusPixels, float(vh_)) - std::max(y - radiusPixels, 0.0f);
    // Both must be positive: two negative sides would multiply to a positive area.
    if (w > 0 && h > 0) area_ += double(w) * double(h);
}

PixelRect SpriteFootprint::covered() const {
    // Before the first add() the bounds are still inverted.
    if (x1_ < x0_) return {};
    const int x0 = std::clamp(int(std::floor(x0_)), 0, vw_), y0 = std::clamp(int(std::floor(y0_)), 0, vh_);
    const int x1 = std::clamp(int(std::ceil(x1_)), 0, vw_), y1 = std::clamp(int(std::ceil(y1_)), 0, vh_);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteFootprint::worthReducing() const {
    const PixelRect r = covered();
    if (r.empty()) return false;
    const double rect = double(r.w) * double(r.h);
    const double viewport = double(vw_) * double(vh_);
    return area_ >= kReducedOverdraw * rect && rect >= kReducedShare * viewport &&
           area_ >= kReducedViewports * viewport;
}

} // namespace host
