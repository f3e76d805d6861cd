/*
 * Turns a collision into its visible and audible result. The handler finds the struck object,
 * picks a branch by its tag, and builds the reaction from three helpers: hide for the bullet,
 * spawn for timed effects and impactSound for the clip. Effects appear at the bullet's own
 * position and rotation, not at a contact point. The rocket handler shares the lookup of the
 * struck object but only makes a rocket vanish.
 */
#include "mission/bullet.h"

#include <string>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_types.h"
#include "mission/mission_keys.h"

namespace game {

void bullet::Reflect(host::TypeBuilder<bullet>& t) {
    // The key is "bullet" although the member is bullet_; content refers to the key, so renaming
    // the member must leave the string alone.
    t.field("bullet", &bullet::bullet_);
    t.field("prefebTankExplosion", &bullet::prefebTankExplosion);
    t.field("tankFireEffect", &bullet::tankFireEffect);
    t.field("wallExplosionEffect", &bullet::wallExplosionEffect);
    t.field("wallFireEffect", &bullet::wallFireEffect);
    t.field("drums1", &bullet::drums1);
    t.field("drums2", &bullet::drums2);
    t.field("drums3", &bullet::drums3);
    t.field("explosionSound", &bullet::explosionSound);
    t.field("brokenWall1", &bullet::brokenWall1);
    t.field("brokenWall2", &bullet::brokenWall2);
    t.field("brokenWall3", &bullet::brokenWall3);
}

namespace {
// The collider's object comes first, so the tag is read from the part that carries the collider;
// the collision's own object is the fallback. With neither, the result is nullptr and both
// handlers return early.
host::GameObject* struckBy(const host::Collision& collision) {
    if (host::Collider* c = collision.collider.get()) return &c->gameObject();
    return collision.gameObject.get();
}

// Matches whole tags, case included. An enemy type with a tag outside this list is not destroyed
// by the bullet.
bool isEnemyTag(const std::string& tag) {
    return tag == "StaticEnemyRifle" || tag == "StaticEnemyGun" || tag == "PatrolEnemy" ||
           tag == "SniperLyingEnemy" || tag == "SniperEnemy";
}
} // namespace

void bullet::OnCollisionEnter(host::Collision& collision) {
    host::GameObject* struck = struckBy(collision);
    if (!struck) return;
    const std::string tag = struck->tag;
    if (tag == "Container") {
        // Deactivated rather than destroyed, so the container object still exists in the scene.
        struck->SetActive(false);
        hide();
        spawn(wallExplosionEffect, explosionLifetime);
        impactSound();
    } else if (tag == "Drum1" || tag == "Drum2" || tag == "Drum3") {
        // The drum object named by the tag goes, whichever collider carried it.
        const host::Ref<host::GameObject>& drum = tag == "Drum1" ? drums1 : tag == "Drum2" ? drums2 : drums3;
        hide();
        // An unset drum field skips only this step; the explosion, fire and sound still follow.
        if (drum) drum->SetActive(false);
        spawn(wallExplosionEffect, explosionLifetime);
        spawn(wallFireEffect, fireLifetime);
        impactSound();
    } else if (tag == "TankBody") {
        // The tank itself is left untouched. The fire outlasts the explosion: 10 seconds against
        // 3, so it burns on alone for 7.
        hide();
        spawn(prefebTankExplosion, explosionLifetime);
        spawn(tankFireEffect, fireLifetime);
        impactSound();
    } else if (tag == "Building") {
        hide();
        spawn(prefebTankExplosion, explosionLifetime);
        // The offset is added in world axes and does not turn with the bullet: at x = 12 the fire
        // starts at 11.5, the explosion at 12.
        spawn(tankFireEffect, fireLifetime, {-0.5f, 0, 0});
        impactSound();
    } else if (isEnemyTag(tag)) {
        hide();
        host::Destroy(struck);
        spawn(prefebTankExplosion, explosionLifetime);
        impactSound();
    } else if (tag == "Concrete" || tag == "Plane") {
        hide();
        spawn(prefebTankExplosion, explosionLifetime);
        impactSound();
    } else if (tag == "Untagged") {
        // Untagged objects swallow the bullet with no effect and no sound.
        hide();
    }
    // Any other tag: the bullet stays as its body leaves it.
}

void bullet::hide() {
    if (bullet_) bullet_->gameObject().SetActive(false);
}

void bullet::spawn(const host::Ref<host::GameObject>& effect, float lifetime, host::Vector3 offset) {
    // An effect left unset in the scene is skipped, so each branch can ask for its effects without
    // checking.
    if (!effect) return;
    host::Destroy(host::Instantiate(effect, transform().position() + offset, transform().rotation()),
                  lifetime);
}

void bullet::impactSound() {
    if (effectsSoundOn()) PlayAudioClip(explosionSound, transform().position(), 1);
}

host::Ref<host::AudioSource> bullet::PlayAudioClip(const std::shared_ptr<host::AudioClip>& clip,
                                                   host::Vector3 position, float volume) {
    // Leaves before the temporary object is made, because its removal time is taken from
    // clip->length.
    if (!clip) return {};
    // The sound gets an object of its own, so it can play on after hide has switched the bullet
    // off.
    host::GameObject& temp = host::GameObject::Create("One shot audio");
    temp.transform().setPosition(position);
    auto& source = temp.AddComponent<host::AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.minDistance = 50;
    source.Play();
    if (auto own = GetComponent<host::AudioSource>()) own->PlayOneShot(clip, 2);
    // The returned reference is of use only until this delayed removal, one clip length from now.
    host::Destroy(&temp, clip->length);
    return host::Ref<host::AudioSource>(&source);
}

// Other tags leave the rocket flying. Damage to the player is not dealt here.
void RocketCollision::OnCollisionEnter(host::Collision& collision) {
    host::GameObject* struck = struckBy(collision);
    if (!struck || (struck->tag != "Player" && struck->tag != "WoodenTower")) return;
    // The first live copy of the rocket template, which need not be this rocket.
    if (auto rocket = host::GameObject::Find("Rocket(Clone)")) rocket->SetActive(false);
}

} // namespace game
