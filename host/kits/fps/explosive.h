#pragma once
// Something that blows up: a barrel shot until its hit points run out, or a mine that goes off
// when someone steps on its trigger. Everyone within the radius is hurt, the more the nearer;
// loose bodies are thrown outward and neighbouring explosives go off in turn.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"

namespace host {

class Collider;

class Explosive : public Behaviour {
public:
    static constexpr const char* typeName = "Explosive";
    static void Reflect(TypeBuilder<Explosive>& t) {
        t.field("hitPoints", &Explosive::hitPoints);
        t.field("radius", &Explosive::radius);
        t.field("damage", &Explosive::damage);
        t.field("force", &Explosive::force);
        t.field("isMine", &Explosive::isMine);
        t.field("chainDelay", &Explosive::chainDelay);
        t.field("explosionEffect", &Explosive::explosionEffect);
        t.field("explosionSnd", &Explosive::explosionSnd);
        t.method("ApplyDamage", &Explosive::ApplyDamage);
        t.method("Explode", &Explosive::Explode);
    }
    float hitPoints = 30;
    float radius = 6;   // metres
    float damage = 120; // at the centre, falling to 0 at the radius
    float force = 12;   // impulse at the centre
    bool isMine = false;
    float chainDelay = 0.15f; // seconds before a neighbour caught in the blast goes off
    Ref<GameObject> explosionEffect;
    std::shared_ptr<AudioClip> explosionSnd;

    bool exploded = false;

    void ApplyDamage(float amount);
    void Explode();
    void OnTriggerEnter(Collider& other) override;
    // The hurt dealt at this distance from the centre.
    float damageAt(float distance) const;
};

} // namespace host
