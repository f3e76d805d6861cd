/*
 * Turns one 128-bit state into integers, floats, points, rotations and colours. Each draw ends in
 * nextUInt, the one place where the sequence advances, while InitState and setState replace the
 * state. Results therefore depend on how many draws came before: adding, removing or reordering a
 * draw changes what a given seed yields from then on.
 */
#include "host/math/random.h"

namespace host {

namespace {

// k must be 1 to 31, since shifting a 32-bit value by 32 is undefined. The callers use 7 and 11.
uint32_t rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

// Advances s by a fixed step and returns a scrambled copy, so successive calls give
// unrelated-looking words even for seeds 0 and 1.
uint64_t splitmix64(uint64_t& s) {
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

bool operator==(const RandomState& a, const RandomState& b) {
    return a.s[0] == b.s[0] && a.s[1] == b.s[1] && a.s[2] == b.s[2] && a.s[3] == b.s[3];
}

void RandomStream::InitState(uint32_t seed) {
    uint64_t sm = seed;
    // The scrambling is one-to-one and the two inputs differ, so a and b cannot both be zero and
    // the state is never all zero after seeding.
    uint64_t a = splitmix64(sm), b = splitmix64(sm);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
}

// An all-zero state is swapped for the seed 0 state, so state() afterwards does not return what
// was passed in.
void RandomStream::setState(const State& s) {
    state_ = s;
    // The all-zero state would only ever produce zeros.
    if (s == State{}) InitState(0);
}

uint32_t RandomStream::nextUInt() {
    uint32_t* s = state_.s;
    // The result is taken from the state before it advances, and t must be saved before s[1]
    // changes. The order of the updates below is part of the generator.
    uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

// Scales a 32-bit draw to [0, n) by keeping the top half of a 64-bit product. Range returns early
// for equal ends, so n is at least 1.
uint32_t RandomStream::below(uint32_t n) {
    uint64_t m = uint64_t(nextUInt()) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        // This is 2^32 mod n, the number of low values that would favour some results; for n = 6
        // it is 4, so low values 0 to 3 are redrawn. Testing low < n first skips the division on
        // most draws.
        uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = uint64_t(nextUInt()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomStream::Range(int a, int b) {
    // Returns without drawing, so the sequence does not advance.
    if (a == b) return a;
    // Spans are worked in unsigned arithmetic so the full int range cannot overflow.
    if (a < b) {
        uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
        return static_cast<int>(static_cast<uint32_t>(a) + below(span));
    }
    // Range(5, 2) has a span of 3 and yields 5, 4 or 3.
    uint32_t span = static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
    return static_cast<int>(static_cast<uint32_t>(a) - below(span));
}

float RandomStream::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable and every step is exact.
    return static_cast<float>(nextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float a, float b) {
    float t = value();
    float v = a * (1.0f - t) + b * t;
    // Rounding in the blend can land just outside the ends, so the result is clamped back.
    return Mathf::Clamp(v, Mathf::Min(a, b), Mathf::Max(a, b));
}

Vector3 RandomStream::insideUnitSphere() {
    // Points are drawn in the enclosing cube until one falls inside, about 52% of the time, so the
    // number of draws used varies.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomStream::onUnitSphere() {
    // Uniform height and longitude give a uniform spread over the sphere.
    float z = Range(-1.0f, 1.0f);
    float phi = value() * 2.0f * Mathf::PI;
    // r is the radius of the circle at height z; z = 0.6 gives 0.8.
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Quaternion RandomStream::rotation() {
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    // a^2 + b^2 = 1, so u1 splits the unit length between two pairs of components and u2 and u3
    // turn each pair.
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color RandomStream::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin,
                             float valMax, float alphaMin, float alphaMax) {
    // Four values are drawn even when a minimum equals its maximum, so fixing one channel does not
    // shift later draws.
    float h = Range(hueMin, hueMax), s = Range(satMin, satMax), v = Range(valMin, valMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Range(alphaMin, alphaMax);
    return c;
}

RandomStream& Random::stream() {
    // Built on the first call, so it is ready even if used while other globals are being
    // initialised.
    static RandomStream global(0);
    return global;
}

} // namespace host
