#pragma once
// Fades the object's own material out in ten steps, one per frame, when the G key goes down.
#include "host/core/component.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"

namespace game {

class general1 : public host::Behaviour {
public:
    static constexpr const char* typeName = "general1";
    static void Reflect(host::TypeBuilder<general1>& t) { t.method("Fade", &general1::Fade); }

    void Update() override;
    // Alpha 1, 0.9, ... about 0.1, one value per frame; ten single-precision subtractions of
    // 0.1 from 1 land just below 0, so the last step is never drawn.
    host::Sequence Fade();
};

} // namespace game
