#pragma once
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

// Carries a tracer streak from the muzzle to its end point, then removes it.
class TracerFlight : public Behaviour {
public:
    static constexpr const char* typeName = "TracerFlight";
    static void Reflect(TypeBuilder<TracerFlight>& t) {
        t.field("speed", &TracerFlight::speed);
        t.field("streakLength", &TracerFlight::streakLength);
    }
    float speed = 400;
    float streakLength = 4;
    Vector3 from{}, to{};
    void Update() override;

private:
    float travelled_ = 0;
};

} // namespace host
