#pragma once
// A spinner that runs down: whatever sets `speed` after the first frame starts it turning about
// its own up axis, and every frame takes 10 degrees per second off the rate until it stops.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class RotateNali : public host::Behaviour {
public:
    static constexpr const char* typeName = "RotateNali";
    static void Reflect(host::TypeBuilder<RotateNali>& t) {
        t.field("speed", &RotateNali::speed);
        t.field("reverse", &RotateNali::reverse);
    }

    float speed = 0; // degrees per second
    bool reverse = false;

    void Start() override;
    void Update() override;
};

} // namespace game
