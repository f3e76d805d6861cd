#pragma once
// Carries its object forward along the world z axis by one unit every frame, whatever the
// frame time.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class move : public host::Behaviour {
public:
    static constexpr const char* typeName = "move";
    static void Reflect(host::TypeBuilder<move>&) {}

    void Update() override;
};

} // namespace game
