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
    // ... and their squares add up to at least this many viewports. The half-size picture costs
    // the driver's threads two extra rounds (the scene's depth must be drawn before it is copied,
    // the small picture before it is laid over), which at full size a lighter cloud's blending
    // never costs. The render benchmark's four clouds add up to a quarter of the viewport: drawn
    // at full size there its frame took 0.84 of the time with the driver's default thread count
    // and the same with four; the heavy smoke of a mission, 1.5 to 26 viewports, stays reduced.
    static constexpr double kReducedViewports = 1.0;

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
