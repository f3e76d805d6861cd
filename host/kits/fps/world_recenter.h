#pragma once
// Keeps a large level accurate in single precision: when the player strays farther than
// `threshold` from the origin, every root object is shifted so the player stands near the origin
// again. worldRecenterTime tells followers (the camera) to snap instead of smoothing for a moment.
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

class WorldRecenter : public Behaviour {
public:
    static constexpr const char* typeName = "WorldRecenter";
    static void Reflect(TypeBuilder<WorldRecenter>& t) {
        t.field("threshold", &WorldRecenter::threshold);
        t.field("removePrefabRoot", &WorldRecenter::removePrefabRoot);
    }
    float threshold = 600;        // metres from the origin that trigger a shift
    bool removePrefabRoot = true; // the player stands at the scene root (not under its level object)

    float worldRecenterTime = -10; // game time of the last shift
    Vector3 totalShift{};          // everything moved so far (world = shown + totalShift)

    void LateUpdate() override;
    // Shifts every root object by -offset (horizontal).
    void Recenter(Vector3 offset);
};

} // namespace host
