#pragma once
// The parachute descent: carries a paratrooper straight down to its landing point, then turns
// its "Parachute" child over and removes it after a little more than half a turn.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class EnemyMovetoTarget : public host::Behaviour {
public:
    static constexpr const char* typeName = "EnemyMovetoTarget";
    static void Reflect(host::TypeBuilder<EnemyMovetoTarget>& t) {
        t.field("target", &EnemyMovetoTarget::target);
        t.field("pspeed", &EnemyMovetoTarget::pspeed);
        t.field("firstChild", &EnemyMovetoTarget::firstChild);
    }

    host::Ref<host::Transform> target;      // the landing point
    float pspeed = 0;                       // descent speed; 40 from the first frame on
    host::Ref<host::GameObject> firstChild; // the parachute, looked up every frame

    void Start() override { pspeed = 40; }
    void Update() override;
};

} // namespace game
