#pragma once
// The range's sparring partner: stands at its post, turns to the player when it can see them and
// fires a shot ("Fire" to its rifle) every few seconds. It widens its sight when hit, as the
// campaign's soldiers do, through the kit's soldier interface.
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"

namespace sandbox {

class RangeSoldier : public host::Behaviour, public host::FpsSoldierTarget {
public:
    static constexpr const char* typeName = "RangeSoldier";
    static void Reflect(host::TypeBuilder<RangeSoldier>& t) {
        t.field("attackRange", &RangeSoldier::attackRange);
        t.field("fireInterval", &RangeSoldier::fireInterval);
        t.field("eyeOffset", &RangeSoldier::eyeOffset);
        t.method("Die", &RangeSoldier::Die);
    }
    float attackRange = 30; // metres
    float fireInterval = 2.5f;
    float eyeOffset = 0.45f;
    bool dead = false;

    float& sightRange() override { return attackRange; }
    host::Vector3 lastVisiblePlayerPosition() const override { return lastSeen_; }
    float eyeHeight() const override { return eyeOffset; }

    void Update() override;
    void Die();

private:
    host::Vector3 lastSeen_{};
    float nextShot_ = 2;
};

} // namespace sandbox
