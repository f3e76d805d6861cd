/*
 * Implements the soldiers' shared steps as free functions that keep no state of their own, so the
 * caller passes in the object, clip player or clip each time. Clips are addressed by name:
 * clipName turns a clip field into a name, and the clip steps look that name up on the player and
 * do nothing when it is absent. MissingNotice is the exception, since it remembers whether it has
 * warned.
 */
#include "enemies/ground/soldier_actions.h"

#include <cmath>

#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/physics/rigidbody.h"

namespace game::ground {

// LookRotation yields yaw and pitch without roll. Pitch scales y and w by the same cosine, so
// their ratio still gives the yaw once x and z are dropped. For a level point 90 degrees to the
// side, y and w are equal in size, about 0.707.
void faceHeadingOnly(host::Transform& self, host::Vector3 point) {
    host::Quaternion look = host::Quaternion::LookRotation(point - self.position());
    look.x = 0;
    look.z = 0;
    // Straight above or below there is no heading to keep.
    if (std::fabs(look.y) < 1e-6f && std::fabs(look.w) < 1e-6f) return;
    self.setRotation(look);
}

// The result is a plain pointer that owns nothing; callers here fetch it anew for each use instead
// of storing it.
host::Animation* clipPlayerOf(const host::GameObject& object) {
    return object.GetComponent<host::Animation>().get();
}

host::Animation* clipPlayerOf(const host::Transform* object) {
    return object ? clipPlayerOf(object->gameObject()) : nullptr;
}

std::string clipName(const std::shared_ptr<host::AnimationClip>& clip) {
    return clip ? clip->name : std::string();
}

void stopClip(host::Animation* player, std::string_view name) {
    if (player && !name.empty() && player->state(name)) player->Stop(name);
}

void playClip(host::Animation* player, std::string_view name) {
    if (player && !name.empty() && player->state(name)) player->Play(name);
}

void setClipLayer(host::Animation* player, std::string_view name, int layer) {
    if (!player || name.empty()) return;
    if (host::AnimationState* s = player->state(name)) s->layer = layer;
}

bool clipPlaying(const host::Animation* player, std::string_view name) {
    return player && !name.empty() && player->IsPlaying(name);
}

void spawnMuzzleFlash(const host::Ref<host::GameObject>& flash, const host::Ref<host::GameObject>& muzzle,
                      float life) {
    // Both references are needed: the flash is what gets copied, the muzzle gives the place. The
    // original flash object is not changed.
    if (!flash || !muzzle) return;
    const host::Transform& at = muzzle->transform();
    host::Ref<host::GameObject> copy = host::Instantiate(flash, at.position(), at.rotation());
    if (copy) host::Destroy(copy, life);
}

void freezeRigidbody(host::GameObject& object) {
    if (auto body = object.GetComponent<host::Rigidbody>()) body->setConstraints(host::FreezeAll);
}

void playOneShot(host::GameObject& object, const std::shared_ptr<host::AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (auto source = object.GetComponent<host::AudioSource>()) source->PlayOneShot(clip, volumeScale);
}

void playAttackSound(host::GameObject& object, const std::shared_ptr<host::AudioClip>& first,
                     const std::shared_ptr<host::AudioClip>& second) {
    // The range's upper bound is exclusive, so the draw is 0 or 1. If the chosen clip is unset,
    // nothing sounds; the other is not tried instead.
    playOneShot(object, host::Random::Range(0, 2) == 0 ? first : second, 2);
}

bool MissingNotice::check(bool present, const host::Component& owner, std::string_view what) {
    if (present) return true;
    // One flag covers the whole notice, whatever `what` says: after the first warning, a different
    // empty reference is not logged, though false is still returned.
    if (!warned_) {
        warned_ = true;
        host::log::warnf("{} on '{}': {} is not set; the soldier stands idle", owner.type().name,
                         owner.name(), what);
    }
    return false;
}

} // namespace game::ground
