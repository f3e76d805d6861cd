#pragma once
// A rotary knob on an object with a collider: while it is dragged, it measures by how many
// degrees the pointer has turned around it since the last frame and writes that to the log. It
// drives nothing yet.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

class zoom : public host::Behaviour {
public:
    static constexpr const char* typeName = "zoom";
    static void Reflect(host::TypeBuilder<zoom>& t) {
        t.field("speed", &zoom::speed);
        t.field("minSize", &zoom::minSize);
        t.field("maxSize", &zoom::maxSize);
    }

    float speed = 1;                // not read
    float minSize = 0, maxSize = 0; // not read

    void OnMouseDown() override;
    void OnMouseDrag() override;

    // The pointer's angle around the knob in degrees, seen through the main camera at the
    // knob's depth; 0 without a main camera.
    float pointerAngle() const;
    // The signed turn from `current` back to `previous`, in (-180, 180].
    static float turn(float current, float previous);

    float startAngle = 0; // the pointer's angle at the previous event

private:
    bool warned_ = false;
};

} // namespace game
