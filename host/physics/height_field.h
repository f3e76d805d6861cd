#pragma once
// Terrain heights on a regular grid: what a TerrainCollider collides with and what the
// renderer builds the terrain mesh from. The grid lies in the object's x-z plane from
// (0, 0) to (width, length); sample (i, j) sits at x = i × width / (resolution - 1),
// z = j × length / (resolution - 1), at height heights[j × resolution + i].
#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

struct HeightField {
    float width = 100;  // along x, metres
    float length = 100; // along z, metres
    int resolution = 0; // samples per side (at least 2 for a usable field)
    std::vector<float> heights;

    bool valid() const {
        return resolution >= 2 && heights.size() == size_t(resolution) * size_t(resolution);
    }
    float sample(int i, int j) const { return heights[size_t(j) * size_t(resolution) + size_t(i)]; }
    // Height at a point of the grid's plane (bilinear between samples, clamped to the edges).
    float heightAt(float x, float z) const;
    float minHeight() const;
    float maxHeight() const;
    size_t triangleCount() const { return valid() ? size_t(resolution - 1) * size_t(resolution - 1) * 2 : 0; }
};

// A seeded noise recipe: octaves of smooth value noise, the first with features about
// featureSize metres across, summed and scaled to [0, amplitude].
struct HeightNoise {
    uint32_t seed = 1;
    float amplitude = 10;
    float featureSize = 40;
    int octaves = 4;
};

HeightField makeNoiseHeightField(float width, float length, int resolution, const HeightNoise& noise);

} // namespace host
