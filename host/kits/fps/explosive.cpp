/*
 * Detonates an object through damage, a touch on a mine or a direct call, and spreads the blast
 * over the colliders around it. The routes meet in Explode, where the exploded flag lets the blast
 * run once. It hurts victims, schedules neighbouring explosives and pushes loose bodies, then
 * leaves effect and sound behind and destroys its own object.
 */
#include "host/kits/fps/explosive.h"

#include <set>

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/math/quaternion.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"

namespace host {

namespace {
constexpr float kEffectLifetime = 4; // seconds the explosion's effect stays
}

float Explosive::damageAt(float distance) const {
    // Testing the radius first keeps the division below away from 0. With radius 6 and damage 120,
    // a distance of 3 gives 60 and a distance of 6 gives 0.
    if (radius <= 0 || distance >= radius) return 0;
    return damage * (1 - distance / radius);
}

void Explosive::ApplyDamage(float amount) {
    if (exploded) return;
    hitPoints -= amount;
    if (hitPoints <= 0) Explode();
}

void Explosive::OnTriggerEnter(Collider& other) {
    if (!isMine || exploded) return;
    if (InterfaceRef<FpsPlayerTarget>::inParents(other.gameObject()) ||
        other.gameObject().GetComponentInParent<CharacterDamage>())
        Explode();
}

void Explosive::Explode() {
    if (exploded) return;
    // Set before damage goes out, so a hit that comes back to this object during the loop cannot
    // start the blast again.
    exploded = true;
    Vector3 centre = transform().position();
    // Keys are component addresses, so a character with a rigidbody has two entries and is both
    // hurt and pushed.
    std::set<const void*> done; // each victim once, however many colliders it has
    for (const Ref<Collider>& c : Physics::OverlapSphere(centre, radius)) {
        if (!c || &c->gameObject() == &gameObject()) continue;
        GameObject& go = c->gameObject();
        float d = (c->bounds().center - centre).magnitude();
        float hurt = damageAt(d);
        if (auto player = InterfaceRef<FpsPlayerTarget>::inParents(go)) {
            if (done.insert(player.get()).second && hurt > 0) player->ApplyDamage(hurt);
        } else if (Ref<CharacterDamage> character = go.GetComponentInParent<CharacterDamage>()) {
            if (done.insert(character.get()).second && hurt > 0) character->ApplyDamage(hurt);
        }
        if (Ref<Explosive> other = go.GetComponentInParent<Explosive>(); other && !other->exploded) {
            // The delay makes a neighbour's blast follow this one instead of nesting inside the
            // loop.
            if (done.insert(other.get()).second) other->Invoke("Explode", chainDelay);
        }
        if (Ref<Rigidbody> body = c->attachedRigidbody();
            body && !body->isKinematic() && done.insert(body.get()).second) {
            Vector3 away = c->bounds().center - centre;
            // A body centred within 1 cm of the blast (0.01 squared is 1e-4) has no usable
            // direction, so it goes straight up.
            Vector3 dir = away.sqrMagnitude() > 1e-4f ? away.normalized() : Vector3::up();
            body->AddForce((dir + Vector3(0, 0.5f, 0)) * (force * (1 - d / radius)), ForceMode::Impulse);
        }
    }
    if (explosionEffect)
        Destroy(Instantiate(explosionEffect, centre, Quaternion::identity()), kEffectLifetime);
    if (explosionSnd) AudioSource::PlayClipAtPoint(explosionSnd, centre, 1.0f);
    Destroy(Ref<GameObject>(&gameObject()));
}

} // namespace host
