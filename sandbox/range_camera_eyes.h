#pragma once
// Keeps the first-person range's following camera at the walker's eyes: the camera rig trails the
// player's feet, so its height above them follows the stance (standing, crouched, prone).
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
