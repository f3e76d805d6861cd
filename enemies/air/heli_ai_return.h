#pragma once
// The troop helicopter's departure leg: flies to an exit point above its marker and hovers
// there. While it flies it keeps the jump-out and spawner orders cleared.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class HeliAIReturn : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliAIReturn";
    static void Reflect(host::TypeBuilder<HeliAIReturn>& t);

    static inline bool heliDepart = false; // order to switch from arrival to departure
    static void ResetStatics() { heliDepart = false; }

    float verticalDistance = 0; // the exit goal lies this far above the marker
    float maxMovementSpeed = 0;
    host::Ref<host::Transform> target; // exit marker
    host::Ref<host::GameObject> heliChild;

    void Start() override { heliDepart = false; }
    void Update() override;
};

} // namespace game
