#pragma once
// A physical bullet (a body with a collider pushed off by force): on impact it looks at the tag
// of what it struck, hides itself, spawns explosion and fire effects, may hide or destroy the
// struck object, and plays the impact sound through a temporary one-shot sound object.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AudioClip;
class AudioSource;
} // namespace host

namespace game {

class bullet : public host::Behaviour {
public:
    static constexpr const char* typeName = "bullet";
    static void Reflect(host::TypeBuilder<bullet>& t);

    host::Ref<host::Transform> bullet_; // the visible bullet, hidden on impact (content: "bullet")
    host::Ref<host::GameObject> prefebTankExplosion, tankFireEffect, wallExplosionEffect, wallFireEffect;
    host::Ref<host::GameObject> drums1, drums2, drums3;
    std::shared_ptr<host::AudioClip> explosionSound;
    host::Ref<host::GameObject> brokenWall1, brokenWall2, brokenWall3; // kept for content

    static constexpr float explosionLifetime = 3;
    static constexpr float fireLifetime = 10;

    void OnCollisionEnter(host::Collision& collision) override;

    // A temporary object "One shot audio" at position plays the clip (full loudness within 50
    // units) and goes when the clip ends; the bullet's own source plays it too, at volume 2.
    host::Ref<host::AudioSource> PlayAudioClip(const std::shared_ptr<host::AudioClip>& clip,
                                               host::Vector3 position, float volume);

private:
    void hide();
    void spawn(const host::Ref<host::GameObject>& effect, float lifetime, host::Vector3 offset = {});
    void impactSound();
};

// An enemy rocket: reaching the player or a wooden tower makes the flying rocket vanish.
class RocketCollision : public host::Behaviour {
public:
    static constexpr const char* typeName = "RocketCollision";
    static void Reflect(host::TypeBuilder<RocketCollision>&) {}

    void OnCollisionEnter(host::Collision& collision) override;
};

} // namespace game
