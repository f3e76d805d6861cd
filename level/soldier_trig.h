#pragma once
// An alert volume: when the player walks in, the soldier wired to it sees, hears and fires from
// 55 m instead of his usual ranges.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class soldierTrig : public host::Behaviour {
public:
    static constexpr const char* typeName = "soldierTrig";
    static void Reflect(host::TypeBuilder<soldierTrig>& t) { t.field("soldTrig", &soldierTrig::soldTrig); }

    static constexpr float kAlertRange = 55; // metres, for seeing, hearing and firing

    host::Ref<host::GameObject> soldTrig; // a soldier carrying AI

    void OnTriggerEnter(host::Collider& other) override;
};

} // namespace game
