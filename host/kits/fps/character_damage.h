#pragma once
// Hit points of an NPC or a target. Damage while it lives widens the soldier's sight (a shot
// soldier looks for the shooter); reaching 0 (never below) lowers the shared soldier count once,
// sends "Die", plays the death (a clip, or a ragdoll template put in its place) and removes the
// body after a while.
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"

namespace host {

class CharacterDamage : public Behaviour {
public:
    static constexpr const char* typeName = "CharacterDamage";
    static void Reflect(TypeBuilder<CharacterDamage>& t) {
        t.field("hitPoints", &CharacterDamage::hitPoints);
        t.field("countsAsSoldier", &CharacterDamage::countsAsSoldier);
        t.field("sightMultiplier", &CharacterDamage::sightMultiplier);
        t.field("deadReplacement", &CharacterDamage::deadReplacement);
        t.field("dieClip", &CharacterDamage::dieClip);
        t.field("removeBodyAfter", &CharacterDamage::removeBodyAfter);
        t.method("ApplyDamage", &CharacterDamage::ApplyDamage);
    }

    float hitPoints = 100;
    bool countsAsSoldier = true;     // its death lowers the soldiers-left count
    float sightMultiplier = 3;       // the soldier's sight range grows by this on every hit it survives
    Ref<GameObject> deadReplacement; // ragdoll template put in the body's place
    std::string dieClip;             // played on the object's animation when no ragdoll is set
    float removeBodyAfter = 8;       // seconds; 0 keeps the body

    bool dead = false;

    void ApplyDamage(float damage);

private:
    void die();
};

} // namespace host
