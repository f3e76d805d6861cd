/*
 * Each update looks for the player within range and in plain sight, turns the soldier towards them
 * and broadcasts "Fire" when the next shot is due. Die() sets dead, which stops this.
 */
#include "sandbox/range_soldier.h"

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/kits/fps/fps_player_lookup.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/physics/physics.h"

namespace sandbox {

using namespace host;

void RangeSoldier::Update() {
    if (dead || FpsShared::gamePaused) return;
    GameObject* player = findFpsPlayer();
    if (!player) return;
    Vector3 chest = player->transform().position() + Vector3(0, 1.2f, 0);
    Vector3 eye = transform().position() + transform().up() * (eyeOffset + 1);
    Vector3 to = chest - eye;
    if (to.magnitude() > attackRange) return;
    // Sight: nothing but the player between the soldier's eyes and the player's chest.
    RaycastHit hit;
    uint32_t mask = Physics::DefaultRaycastLayers & ~(1u << gameObject().layer);
    // A hit on the player does not block the view. The soldier's own layer is masked out, so
    // others on it do not block either.
    if (Physics::Linecast(eye, chest, hit, mask, QueryTriggerInteraction::Ignore) && hit.gameObject &&
        &hit.gameObject->transform() != &player->transform())
        return;
    lastSeen_ = chest - Vector3(0, 0.25f, 0);
    Vector3 flat{to.x, 0, to.z};
    // Turns about the vertical only, and not when the player is within 0.1 horizontally, where the
    // direction is unreliable.
    if (flat.sqrMagnitude() > 0.01f) transform().setRotation(Quaternion::LookRotation(flat));
    if (Time::time() < nextShot_) return;
    // The random second keeps soldiers from firing in step.
    nextShot_ = Time::time() + fireInterval + Random::Range(0.0f, 1.0f);
    gameObject().BroadcastMessage("Fire");
}

void RangeSoldier::Die() {
    dead = true;
    // Falls where it stood.
    transform().setRotation(transform().rotation() * Quaternion::Euler(-85, 0, 0));
}

} // namespace sandbox
