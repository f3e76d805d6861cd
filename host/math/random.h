#pragma once
// Seeded pseudo-random numbers (xoshiro128**, seeded through splitmix64), identical on every
// platform and standard library so a recorded seed replays the same run.
//
// Range(int a, int b) draws from [a, b) when a < b and from (b, a] when b < a (it always may
// return a, never b); a == b returns a. Range(float a, float b) draws from the closed interval
// between a and b, in either order. value() is in [0, 1], both ends included.
#include <cstdint>

#include "host/math/color.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

struct RandomState {
    uint32_t s[4] = {0, 0, 0, 0};
};
bool operator==(const RandomState& a, const RandomState& b);
inline bool operator!=(const RandomState& a, const RandomState& b) { return !(a == b); }

// A stream of its own, for systems that must not disturb (or be disturbed by) the global one.
class RandomStream {
public:
    using State = RandomState;

    explicit RandomStream(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    State state() const { return state_; }
    void setState(const State& s);

    // The raw 32-bit output.
    uint32_t nextUInt();
    int Range(int a, int b);
    float Range(float a, float b);
    float value();

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    // Uniformly distributed over all orientations.
    Quaternion rotation();
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float satMin = 0.0f, float satMax = 1.0f,
                   float valMin = 0.0f, float valMax = 1.0f, float alphaMin = 1.0f, float alphaMax = 1.0f);

private:
    // Uniform in [0, n), without modulo bias.
    uint32_t below(uint32_t n);

    State state_;
};

// The process-wide stream (main thread only). It starts from seed 0 until InitState is called.
struct Random {
    using State = RandomState;

    static RandomStream& stream();

    static void InitState(uint32_t seed) { stream().InitState(seed); }
    static State state() { return stream().state(); }
    static void setState(const State& s) { stream().setState(s); }

    static int Range(int a, int b) { return stream().Range(a, b); }
    static float Range(float a, float b) { return stream().Range(a, b); }
    static float value() { return stream().value(); }
    static Vector3 insideUnitSphere() { return stream().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return stream().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return stream().onUnitSphere(); }
    static Quaternion rotation() { return stream().rotation(); }
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float satMin = 0.0f, float satMax = 1.0f,
                          float valMin = 0.0f, float valMax = 1.0f, float alphaMin = 1.0f,
                          float alphaMax = 1.0f) {
        return stream().ColorHSV(hueMin, hueMax, satMin, satMax, valMin, valMax, alphaMin, alphaMax);
    }
};

} // namespace host
