#pragma once
// The kit's own input record for scenes without the game's input behaviour: keyboard, mouse and
// game pad through the host's named inputs, once per frame.
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"

namespace host {

class FpsKeyboardInput : public Behaviour, public FpsInput {
public:
    static constexpr const char* typeName = "FpsKeyboardInput";
    static void Reflect(TypeBuilder<FpsKeyboardInput>& t) {
        t.field("padLookSpeed", &FpsKeyboardInput::padLookSpeed);
        t.field("deadzone", &FpsKeyboardInput::deadzone);
    }
    float padLookSpeed = 12; // look units per second at full stick
    float deadzone = 0.2f;

    void Update() override;
};

} // namespace host
