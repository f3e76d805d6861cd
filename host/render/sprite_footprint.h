#pragma once
// Where a camera's particles land on its viewport: the rectangle that holds them all and how many
// times over they cover it. Heavy overdraw (a smoke plume seen through a narrow view) is drawn
// into a picture of half the size and laid over the rectangle once.
#include "host/math/matrix4x4.h"
#include "host/math/vector.h"

namespace host {

// Pixels of a viewport, bottom-left origin; empty when w or h is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class SpriteFootprint {
public:
    // Sprites cover their rectangle at least this many times over before drawing them smaller pays
    // for the pass that lays them over the picture.
    static constexpr double kReducedOverdraw = 2.0;
    // ... and at least this share of the viewport (smaller clouds are cheap anyway).
    static constexpr double kReducedShare = 0.05;

    SpriteFootprint(int viewportWidth, int viewportHeight) : vw_(viewportWidth), vh_(viewportHeight) {}

    // A sprite centred on world point `centre`, `radiusPixels` from its centre to its farthest
    // corner on screen. Points behind the camera are left out (the caller drops those sprites).
    void add(const Matrix4x4& viewProj, const Vector3& centre, float radiusPixels);

    // The viewport pixels the sprites touch, clamped to the viewport.
    PixelRect covered() const;
    // The sum of every sprite's square on screen, as far as it lies inside the viewport.
    double area() const { return area_; }
    // Whether this cloud is better drawn at half size.
    bool worthReducing() const;

private:
    int vw_, vh_;
    float x0_ = 1e30f, y0_ = 1e30f, x1_ = -1e30f, y1_ = -1e30f;
    double area_ = 0;
};

} // namespace host
