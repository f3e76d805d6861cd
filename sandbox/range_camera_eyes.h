#pragma once
// Keeps the first-person range's following camera at the walker's standing eyes, whatever the
// walker's own height settings: the camera kick lowers them from there with the stance.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace sandbox {

class RangeCameraEyes : public host::Behaviour {
public:
    static constexpr const char* typeName = "RangeCameraEyes";
    static void Reflect(host::TypeBuilder<RangeCameraEyes>&) {}

    void Update() override;
};

} // namespace sandbox
