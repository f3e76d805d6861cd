#pragma once
// Turns its object steadily about an axis: the playground's proof that Update runs.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace sandbox {

class Spinner : public host::Behaviour {
public:
    static constexpr const char* typeName = "Spinner";
    static void Reflect(host::TypeBuilder<Spinner>& t) {
        t.field("axis", &Spinner::axis);
        t.field("degreesPerSecond", &Spinner::degreesPerSecond);
        t.method("Reverse", &Spinner::Reverse);
    }

    host::Vector3 axis = {0, 1, 0};
    float degreesPerSecond = 90;

    void Update() override;
    void Reverse() { degreesPerSecond = -degreesPerSecond; }
};

} // namespace sandbox
