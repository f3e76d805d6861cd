#pragma once
// Which pairs of the 32 layers collide (all of them unless told otherwise).
#include <array>
#include <cstdint>

#include "host/core/layers.h"

namespace host {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(0xffffffffu); }
    bool collides(int a, int b) const {
        if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return true;
        return (rows_[size_t(a)] >> b) & 1u;
    }
    void setIgnore(int a, int b, bool ignore) {
        if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) return;
        set(a, b, !ignore);
        set(b, a, !ignore);
    }
    // Layers that layer a collides with, as a mask.
    uint32_t row(int a) const { return a >= 0 && a < Layers::Count ? rows_[size_t(a)] : 0xffffffffu; }

private:
    void set(int a, int b, bool on) {
        if (on)
            rows_[size_t(a)] |= 1u << b;
        else
            rows_[size_t(a)] &= ~(1u << b);
    }
    std::array<uint32_t, Layers::Count> rows_;
};

} // namespace host
