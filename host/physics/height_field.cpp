/*
 * Builds square grids of terrain heights from seeded noise and answers height queries on them.
 * makeNoiseHeightField sums octaves of valueNoise, which blends hashed values at whole-number
 * lattice points; heightAt blends the stored samples with the same bilinear formula, but without
 * the easing. The noise draws on nothing but its arguments, so one recipe gives the same terrain
 * again.
 */
#include "host/physics/height_field.h"

#include <algorithm>
#include <cmath>

namespace host {

float HeightField::heightAt(float x, float z) const {
    if (!valid()) return 0;
    // Grid coordinates: with width 100 and 5 samples per side, x = 30 becomes 1.2, a fifth of the
    // way from column 1 to column 2.
    float fx = std::clamp(x / width * float(resolution - 1), 0.0f, float(resolution - 1));
    float fz = std::clamp(z / length * float(resolution - 1), 0.0f, float(resolution - 1));
    // The last cell starts at resolution - 2, so a point on the far edge uses it with a fraction
    // of 1 and i + 1 stays inside the grid.
    int i = std::min(int(fx), resolution - 2), j = std::min(int(fz), resolution - 2);
    float u = fx - float(i), v = fz - float(j);
    float a = sample(i, j), b = sample(i + 1, j), c = sample(i, j + 1), d = sample(i + 1, j + 1);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

float HeightField::minHeight() const {
    return heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end());
}

float HeightField::maxHeight() const {
    return heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

namespace {

// A hash of a lattice point to [0, 1].
float lattice(uint32_t seed, int x, int z) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // 24 bits are as many as a float holds exactly.
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

float valueNoise(uint32_t seed, float x, float z) {
    // floor, not a plain cast, keeps cells even below zero: -0.5 falls in cell -1 with fraction
    // 0.5.
    int ix = int(std::floor(x)), iz = int(std::floor(z));
    float u = smooth(x - float(ix)), v = smooth(z - float(iz));
    float a = lattice(seed, ix, iz), b = lattice(seed, ix + 1, iz);
    float c = lattice(seed, ix, iz + 1), d = lattice(seed, ix + 1, iz + 1);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

} // namespace

HeightField makeNoiseHeightField(float width, float length, int resolution, const HeightNoise& noise) {
    HeightField f;
    f.width = width;
    f.length = length;
    f.resolution = std::max(resolution, 2);
    f.heights.resize(size_t(f.resolution) * size_t(f.resolution));
    const int octaves = std::clamp(noise.octaves, 1, 12);
    const float feature = noise.featureSize > 1e-3f ? noise.featureSize : 1e-3f;
    // Sum of the octave amplitudes, 1.875 for four octaves; dividing by it keeps heights within
    // [0, amplitude] whatever the octave count.
    float total = 0;
    for (int o = 0; o < octaves; ++o)
        total += std::pow(0.5f, float(o));
    for (int j = 0; j < f.resolution; ++j)
        for (int i = 0; i < f.resolution; ++i) {
            float x = float(i) * width / float(f.resolution - 1),
                  z = float(j) * length / float(f.resolution - 1);
            float h = 0, amp = 1, freq = 1 / feature;
            for (int o = 0; o < octaves; ++o) {
                // A different seed per octave keeps the layers from repeating one pattern at
                // several scales.
                h += amp * valueNoise(noise.seed + uint32_t(o) * 7919u, x * freq, z * freq);
                amp *= 0.5f;
                freq *= 2;
            }
            f.heights[size_t(j) * size_t(f.resolution) + size_t(i)] = h / total * noise.amplitude;
        }
    return f;
}

} // namespace host
