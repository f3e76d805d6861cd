#pragma once
// The part of a particle texture that holds anything: an octagon in texture coordinates (its
// bounding box with the corners cut along the diagonals) outside which every texel, and every
// filtered sample near it, is fully transparent. Smoke puffs and the round spot are drawn as
// that octagon instead of the whole square, which spares the blending of their empty corners.
#include <array>

#include "host/math/vector.h"

namespace host {

class Texture;

struct SpriteOutline {
    // Counter-clockwise in texture coordinates ((0, 0) bottom-left), repeated points allowed.
    std::array<Vector2, 8> points;
    // The whole square: for textures whose content reaches their corners.
    static SpriteOutline square();
};

// The octagon around every texel with any alpha, widened by `reach` texels; the square when
// the texture has no pixels or is clear everywhere.
SpriteOutline outlineOf(const Texture& t, int reach);

} // namespace host
