#pragma once
// The sway of a view mounted in a hovering helicopter: the object bobs up and down on a sine
// wave whose phase advances by a fixed step every frame.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class Headbobber : public host::Behaviour {
public:
    static constexpr const char* typeName = "Headbobber";
    static void Reflect(host::TypeBuilder<Headbobber>& t) {
        t.field("bobbingSpeed", &Headbobber::bobbingSpeed);
        t.field("bobbingAmount", &Headbobber::bobbingAmount);
        t.field("midpoint", &Headbobber::midpoint);
        t.field("timer", &Headbobber::timer);
    }

    float bobbingSpeed = 0.18f; // radians of phase per frame
    float bobbingAmount = 0.2f;
    float midpoint = 2;
    float timer = 0;

    void Update() override;
};

} // namespace game
