#pragma once
// Small steps the ground soldiers share: the heading-only turn, clip-player access by clip
// name, the muzzle flash, freezing the soldier's rigid body and the soldier sounds.
#include <memory>
#include <string>
#include <string_view>

#include "host/core/game_object.h"
#include "host/math/vector.h"

namespace host {
class Animation;
class AnimationClip;
class AudioClip;
} // namespace host

namespace game::ground {

// Turns `self` to face `point` about the vertical axis only: the look rotation toward the
// point with its x and z quaternion components zeroed.
void faceHeadingOnly(host::Transform& self, host::Vector3 point);

// The clip player on an object, or nullptr.
host::Animation* clipPlayerOf(const host::GameObject& object);
host::Animation* clipPlayerOf(const host::Transform* object);

// The name under which a clip field is addressed; empty when the field holds no clip.
std::string clipName(const std::shared_ptr<host::AnimationClip>& clip);

// Clip steps that quietly skip a player, a clip or a state that is not there.
void stopClip(host::Animation* player, std::string_view name);
void playClip(host::Animation* player, std::string_view name);
void setClipLayer(host::Animation* player, std::string_view name, int layer);
bool clipPlaying(const host::Animation* player, std::string_view name);

// A copy of `flash` at the muzzle's world position and rotation, destroyed after `life` s
// (0: at the end of the frame).
void spawnMuzzleFlash(const host::Ref<host::GameObject>& flash, const host::Ref<host::GameObject>& muzzle,
                      float life);

// No translation and no rotation for the rigid body on `object`, when it has one.
void freezeRigidbody(host::GameObject& object);

// One-shot on the object's audio source, when it has one and the clip is set.
void playOneShot(host::GameObject& object, const std::shared_ptr<host::AudioClip>& clip, float volumeScale);
// One of the two attack sounds, picked uniformly, at volume scale 2.
void playAttackSound(host::GameObject& object, const std::shared_ptr<host::AudioClip>& first,
                     const std::shared_ptr<host::AudioClip>& second);

// Logs one line the first time a soldier finds a reference it needs empty.
class MissingNotice {
public:
    // True when `present`; otherwise warns once about `what` and returns false.
    bool check(bool present, const host::Component& owner, std::string_view what);

private:
    bool warned_ = false;
};

} // namespace game::ground
