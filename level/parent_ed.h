#pragma once
// Lets an object ride a moving platform: while a collider tagged "platform" stays in the object's
// trigger the object is that collider's child and moves with it; when the platform's collider
// leaves, the object goes back to the scene root. Both changes keep the object where it stands in
// the world. A rider that has left is no longer part of the platform, so removing the platform
// later leaves it be; one still riding goes with the platform.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class ParentEd : public host::Behaviour {
public:
    static constexpr const char* typeName = "ParentEd";
    static void Reflect(host::TypeBuilder<ParentEd>&) {}

    void OnTriggerStay(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;
};

} // namespace game
