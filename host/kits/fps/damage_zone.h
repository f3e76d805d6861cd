#pragma once
// A hazard volume (fire, wire, a crusher's path): whoever stands in its trigger takes damage at
// intervals; an instant-death zone kills at once. The player is hurt through its interface,
// characters through their damage component.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace host {

class DamageZone : public Behaviour {
public:
    static constexpr const char* typeName = "DamageZone";
    static void Reflect(TypeBuilder<DamageZone>& t) {
        t.field("damage", &DamageZone::damage);
        t.field("interval", &DamageZone::interval);
        t.field("instantDeath", &DamageZone::instantDeath);
        t.field("hurtsCharacters", &DamageZone::hurtsCharacters);
    }
    static constexpr float kInstantDeathDamage = 100000;

    float damage = 10;
    float interval = 1; // seconds between hurts while inside
    bool instantDeath = false;
    bool hurtsCharacters = true; // NPCs and targets too, not just the player

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void hurt(Collider& other);
    float nextHurt_ = 0;
    int inside_ = 0;
};

} // namespace host
