#pragma once
// Where the mesh shading can be done once per corner instead of once per pixel without changing
// the picture. The sun's diffuse term and the sky/ground ambient depend only on the normal, so on
// a mesh whose every triangle has one normal they are the same at every pixel of the triangle;
// the highlight depends on where the eye is, so it stays per pixel unless it cannot show at all.
#include <span>
#include <vector>

#include "host/math/vector.h"

namespace host {

class Mesh;

// At most this many different face normals are kept for a flat mesh (a cube has six).
constexpr size_t kMaxFlatNormals = 8;

// The different normals of a mesh whose triangles each have one normal at all three corners;
// empty when some triangle is curved, the mesh has no normals, or it has more than
// kMaxFlatNormals of them.
std::vector<Vector3> flatFaceNormals(const Mesh& mesh);

// What lights a highlight (see the mesh fragment shader: the 32nd power of the cosine between
// normal and halfway vector, times 0.18, times the light's colour).
struct HighlightLight {
    Vector3 toLight;     // unit, towards the light
    float brightest = 0; // the light colour's largest channel
};

// Whether any of the faces (world-space normals, unit length) of an item within a sphere
// (centre, radius) can get a highlight of half a colour step or more seen from the eye through
// the camera whose corner rays (unit, in order around the picture) are given. False only when
// that is sure: the directions from the item to the eye are bounded both by the sphere and by
// the camera's view (a ground much larger than the view is seen only within it).
bool highlightCanShow(std::span<const Vector3> worldNormals, const Vector3& centre, float radius,
                      const Vector3& eye, const HighlightLight& light,
                      std::span<const Vector3, 4> viewCorners);

class Matrix4x4;

// The least a transform stretches any length (the smallest singular value of its 3 x 3 part).
float smallestStretch(const Matrix4x4& model);

// What decides whether every pixel of an item shows its texture magnified.
struct TexelDensity {
    float uvPerUnit = 0;       // of the mesh (uvPerUnitLength)
    Vector2 uvScale{1, 1};     // the material's tiling
    int textureSize = 1;       // texels along the texture's longer side
    float smallestStretch = 1; // of the item's transform
    float farthestDepth = 0;   // the farthest its pixels can be from the eye
    float focalPixels = 1;     // pixels per unit of length at unit depth
    bool trilinear = false;    // blends two levels: full size only below one texel a pixel
};

// Whether the mipmapped filter would sample only the full-size level at every pixel, with room
// for faces seen at a slant; then sampling that level without mipmaps is the same picture.
bool everyPixelMagnified(const TexelDensity& d);

} // namespace host
