/*
 * Implements step-by-step smoothing and 2D gradient noise. SmoothDamp() keeps no state of its own:
 * the caller holds velocity and passes the same variable back each step. PerlinNoise() hashes the
 * four corners of the cell around a point, takes a gradient contribution from each and blends
 * them, with no table or seed.
 */
#include "host/math/mathf.h"

#include <cstdint>

namespace host {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // No time has passed, so velocity is left as it was.
    if (deltaTime <= 0.0f) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cheap, accurate stand-in for exp(-x) over the step sizes a frame produces.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept because target is shifted below when the speed limit applies, and the overshoot test
    // needs the real one.
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

namespace {

uint32_t latticeHash(int64_t ix, int64_t iy) {
    // The casts wrap modulo 2^32, so negative cell indices are well defined.
    uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Dot product of one of eight lattice gradients with the offset (dx, dy).
float gradient(uint32_t h, float dx, float dy) {
    switch (h & 7u) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx;
    case 5:
        return -dx;
    case 6:
        return dy;
    default:
        return -dy;
    }
}

// The slope is zero at 0 and 1, so neighbouring cells join without creases; 0.5 maps to 0.5.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

} // namespace

float Mathf::PerlinNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    float dx = x - fx, dy = y - fy;
    float n00 = gradient(latticeHash(ix, iy), dx, dy);
    // Each offset is measured from its own corner, where that corner's contribution is zero.
    float n10 = gradient(latticeHash(ix + 1, iy), dx - 1.0f, dy);
    float n01 = gradient(latticeHash(ix, iy + 1), dx, dy - 1.0f);
    float n11 = gradient(latticeHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    float u = fade(dx), v = fade(dy);
    float n = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f + 0.5f * n);
}

} // namespace host
