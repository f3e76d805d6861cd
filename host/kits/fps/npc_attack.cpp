/*
 * Shoots one ray per call from above the soldier's origin toward the last seen player position,
 * turned by a random angle. The soldier and walker references are looked up when needed and kept
 * for later shots. Flash and sound come before the ray, so a miss shows and sounds the same as a
 * hit.
 */
#include "host/kits/fps/npc_attack.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/physics/physics.h"

namespace host {

namespace {
constexpr float kFlashLifetime = 0.06f;
} // namespace

void NPCAttack::Awake() { soldier_ = InterfaceRef<FpsSoldierTarget>::inParents(gameObject()); }

float NPCAttack::inaccuracyAt(float distance, float playerSpeed) const {
    return baseInaccuracy + inaccuracyPerMetre * distance + inaccuracyPerSpeed * playerSpeed;
}

void NPCAttack::Fire() {
    if (!soldier_) soldier_ = InterfaceRef<FpsSoldierTarget>::inParents(gameObject());
    if (!soldier_) return;
    Transform& body = soldier_.owner()->transform();
    Vector3 eye = body.position() + body.up() * (soldier_->eyeHeight() + 1);
    Vector3 target = soldier_->lastVisiblePlayerPosition();
    Vector3 to = target - eye;
    float distance = to.magnitude();
    // Too close to give a direction; the call ends with no shot counted and no flash.
    if (distance < 0.01f) return;
    if (!playerWalker_) playerWalker_ = World::require().findObjectOfType<FPSWalker>();
    float playerSpeed = playerWalker_ ? playerWalker_->speed() : 0;
    float cone = inaccuracyAt(distance, playerSpeed);
    Vector3 dir = to / distance;
    Vector3 side = Vector3::Cross(Vector3::up(), dir);
    // For a target straight above or below, the cross product with up vanishes, so a fixed
    // sideways axis stands in.
    if (side.sqrMagnitude() < 1e-6f) side = Vector3::right();
    side = side.normalized();
    Vector3 up = Vector3::Cross(dir, side);
    // With the default values, 20 m and a player at 5 m/s give 0.6 + 1.2 + 4.5 = 6.3 degrees as
    // the largest turn about either axis.
    Vector2 r = Random::insideUnitCircle() * cone;
    dir = Quaternion::AngleAxis(r.x, up) * (Quaternion::AngleAxis(r.y, side) * dir);
    ++shots;

    Vector3 flashAt = muzzle ? muzzle->transform().position() : eye;
    if (muzzleFlash)
        Destroy(Instantiate(muzzleFlash, flashAt, Quaternion::LookRotation(dir)), kFlashLifetime);
    if (fireSnd) AudioSource::PlayClipAtPoint(fireSnd, flashAt, 1.0f);

    // The soldier's own colliders never stop its bullet.
    uint32_t m = uint32_t(mask) & ~(1u << soldier_.owner()->gameObject().layer);
    RaycastHit hit;
    if (!Physics::Raycast(eye, dir, hit, range, m, QueryTriggerInteraction::Ignore) || !hit.gameObject)
        return;
    // Only a ray that ends on a player counts as a hit; anything else in between stops it.
    if (auto player = InterfaceRef<FpsPlayerTarget>::inParents(*hit.gameObject)) {
        ++hits;
        player->ApplyDamage(damage + Random::Range(-damageSpread, damageSpread));
    }
}

} // namespace host
