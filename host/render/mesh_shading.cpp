#include "host/render/mesh_shading.h"

#include <algorithm>
#include <cmath>

#include "host/math/mathf.h"
#include "host/math/matrix4x4.h"
#include "host/render/mesh.h"

namespace host {
namespace {
// The mesh fragment shader's highlight: specular = max(dot(n, h), 0)^32 * 0.18 * light colour.
constexpr float kHighlightStrength = 0.18f;
constexpr float kHighlightPower = 32.0f;
// Below half a step of an 8-bit colour channel a highlight cannot change a pixel by more than the
// rounding does.
constexpr float kInvisibleColour = 0.5f / 255.0f;
// The nearest-level filter keeps the full-size level up to a level of detail of one half, that is
// up to sqrt(2) texels a pixel; the blending one only up to one texel. Faces seen at a slant show
// more texels a pixel by one over the cosine of the slant: this allows for slants up to about 66
// degrees (steeper faces are slivers that may come out a little sharper than the mipmaps draw them).
constexpr float kNearestLevelLimit = 1.41421356f, kBlendedLevelLimit = 1.0f, kSlantAllowance = 2.5f;
// Normals closer than this (1 - cosine) count as the same.
constexpr float kSameNormal = 1e-6f;

float angleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
}
// Whether the face can catch a highlight seen from anywhere on a sphere around the item.
bool highlightFromSphere(const Vector3& n, const Vector3& centre, float radius, const Vector3& eye,
                         const HighlightLight& light, float invisibleCos) {
    const Vector3 toCentre = centre - eye;
    const float distance = toCentre.magnitude();
    radius = std::max(radius, 0.0f);
    if (distance <= radius * 1.001f + 1e-4f) return true; // the eye is inside: any direction
    // Every point of the sphere is seen within `spread` of the direction to its centre.
    const Vector3 toEye = toCentre * (-1.0f / distance);
    const float spread = std::asin(std::min(1.0f, radius / distance));
    // The halfway vector turns by at most |dE| / |L + E| as the view direction E turns; |L + E| is
    // 2 cos(g / 2) with g the angle between L and E, at most g0 + spread.
    const float widest = angleBetween(light.toLight, toEye) + spread;
    const float lPlusE = 2.0f * std::cos(std::min(widest, Mathf::PI) * 0.5f);
    if (lPlusE < 0.05f) return true; // looking into the light: the halfway vector is anywhere
    const float halfwayTurn = spread / lPlusE * 1.05f + 1e-3f;
    const Vector3 halfway = (light.toLight + toEye).normalized();
    const float nearest = std::max(0.0f, angleBetween(n, halfway) - halfwayTurn);
    return std::cos(nearest) >= invisibleCos;
}

// Whether some view direction within the camera's corner rays can see the face's highlight. The
// cosine between normal and halfway vector has one peak, where the eye sees the light mirrored,
// and falls away from it, so outside the peak the view's edges hold its largest value.
bool highlightInView(const Vector3& n, const HighlightLight& light, std::span<const Vector3, 4> corners,
                     float invisibleCos) {
    // The view direction that sees the light mirrored in the face.
    const Vector3 mirrored = light.toLight - n * (2 * Vector3::Dot(n, light.toLight));
    const Vector3 middle = (corners[0] + corners[1] + corners[2] + corners[3]).normalized();
    bool inside = true;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 edge = Vector3::Cross(corners[i], corners[(i + 1) % 4]);
        inside = inside && Vector3::Dot(edge, mirrored) * Vector3::Dot(edge, middle) >= 0;
    }
    if (inside) return true;
    constexpr int kSteps = 64; // along each edge of the view
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        const float step = angleBetween(a, b) / kSteps;
        for (int k = 0; k <= kSteps; ++k) {
            const Vector3 toEye = Vector3::Lerp(a, b, float(k) / kSteps).normalized() * -1.0f;
            const Vector3 sum = light.toLight + toEye;
            const float length = sum.magnitude();
            if (length < 0.05f) return true; // looking into the light
            // Between samples the view turns by at most half a step, the halfway vector by at
            // most that over |L + E| (taken a little smaller than at the sample).
            const float slack = 0.5f * step / (0.9f * length);
            const float nearest = std::max(0.0f, angleBetween(n, sum / length) - slack);
            if (std::cos(nearest) >= invisibleCos) return true;
        }
    }
    return false;
}
} // namespace

std::vector<Vector3> flatFaceNormals(const Mesh& mesh) {
    const auto& normals = mesh.normals();
    const auto& tris = mesh.triangles();
    // The renderer gives corners without a normal the up direction.
    auto normalAt = [&](int i) { return size_t(i) < normals.size() ? normals[size_t(i)] : Vector3::up(); };
    std::vector<Vector3> found;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector3 a = normalAt(tris[t]), b = normalAt(tris[t + 1]), c = normalAt(tris[t + 2]);
        const float length = a.magnitude();
        if (length < 1e-6f) return {};
        // The shader normalises the interpolated normal: corners that differ only in length
        // would still give one direction, but a triangle with two directions is curved.
        if ((b - a).sqrMagnitude() > 1e-10f || (c - a).sqrMagnitude() > 1e-10f) return {};
        const Vector3 n = a / length;
        if (std::none_of(found.begin(), found.end(),
                         [&](const Vector3& f) { return Vector3::Dot(f, n) > 1 - kSameNormal; })) {
            if (found.size() == kMaxFlatNormals) return {};
            found.push_back(n);
        }
    }
    return found;
}

bool highlightCanShow(std::span<const Vector3> worldNormals, const Vector3& centre, float radius,
                      const Vector3& eye, const HighlightLight& light,
                      std::span<const Vector3, 4> viewCorners) {
    if (light.brightest <= 0) return false;
    // The largest cosine between normal and halfway vector whose highlight stays invisible.
    const float invisibleCos =
        std::pow(kInvisibleColour / (kHighlightStrength * light.brightest), 1.0f / kHighlightPower);
    if (invisibleCos >= 1) return false;
    // Both bounds hold every direction the face is seen in; it shows only where both allow it.
    for (const Vector3& n : worldNormals)
        if (Vector3::Dot(n, light.toLight) > 0 &&
            highlightFromSphere(n, centre, radius, eye, light, invisibleCos) &&
            highlightInView(n, light, viewCorners, invisibleCos))
            return true;
    return false;
}

float smallestStretch(const Matrix4x4& m) {
    // The smallest eigenvalue of the symmetric A = M^T M (3 x 3), in closed form.
    float a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = m(0, i) * m(0, j) + m(1, i) * m(1, j) + m(2, i) * m(2, j);
    const float p1 = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const float q = (a[0][0] + a[1][1] + a[2][2]) / 3;
    float smallest;
    if (p1 <= 1e-12f * q * q) {
        smallest = std::min({a[0][0], a[1][1], a[2][2]});
    } else {
        const float p2 = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) +
                         (a[2][2] - q) * (a[2][2] - q) + 2 * p1;
        const float p = std::sqrt(p2 / 6);
        float b[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                b[i][j] = (a[i][j] - (i == j ? q : 0)) / p;
        const float r = 0.5f * (b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) -
                                b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                                b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]));
        const float phi = std::acos(std::clamp(r, -1.0f, 1.0f)) / 3;
        smallest = q + 2 * p * std::cos(phi + 2 * Mathf::PI / 3);
    }
    // A little under, for the rounding of the closed form.
    return std::sqrt(std::max(0.0f, smallest)) * 0.999f;
}

bool everyPixelMagnified(const TexelDensity& d) {
    if (d.uvPerUnit <= 0 || d.smallestStretch <= 0 || d.focalPixels <= 0) return false;
    const float tiling = std::max(std::abs(d.uvScale.x), std::abs(d.uvScale.y));
    // Texels a pixel on a face turned to the eye at the farthest depth.
    const float texelsPerUnit = d.uvPerUnit * tiling * float(d.textureSize) / d.smallestStretch;
    const float texelsPerPixel = texelsPerUnit * d.farthestDepth / d.focalPixels;
    return texelsPerPixel * kSlantAllowance <= (d.trilinear ? kBlendedLevelLimit : kNearestLevelLimit);
}

} // namespace host
