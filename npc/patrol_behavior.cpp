/*
 * Runs a loop of two states: walk to the current point, then wait there for a random time before
 * taking up the next. Start resets the index, the timer and the state; each Update hands the frame
 * to the current state's handler, which makes the switch itself and starts the matching clip.
 * LateUpdate brings the height back to 0 after the move.
 */
#include "npc/patrol_behavior.h"

#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/physics/rigidbody.h"

namespace game {

void PatrolBehavior::Reflect(host::TypeBuilder<PatrolBehavior>& t) {
    t.field("patrolPoints", &PatrolBehavior::patrolPoints);
    t.field("patrolWalkSpeed", &PatrolBehavior::patrolWalkSpeed);
    t.field("patrolWalkAnimationList", &PatrolBehavior::patrolWalkAnimationList);
    t.field("patrolIdleAnimationList", &PatrolBehavior::patrolIdleAnimationList);
    t.field("delayAtPatrolPointMin", &PatrolBehavior::delayAtPatrolPointMin);
    t.field("delayAtPatrolPointMax", &PatrolBehavior::delayAtPatrolPointMax);
    t.field("breathSound", &PatrolBehavior::breathSound);
    t.field("walkingSound", &PatrolBehavior::walkingSound);
    t.method("PlayRandomWalkAnimation", &PatrolBehavior::PlayRandomWalkAnimation);
    t.method("PlayRandomIdleAnimation", &PatrolBehavior::PlayRandomIdleAnimation);
    t.method("ChooseNextDestination", &PatrolBehavior::ChooseNextDestination);
}

void PatrolBehavior::Start() {
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1;
    PlayRandomWalkAnimation();
}

void PatrolBehavior::Update() {
    // Repeated every frame, so gravity switched on elsewhere, or a body added later, is dealt with
    // at the next Update.
    if (auto body = GetComponent<host::Rigidbody>()) body->setUseGravity(false);
    switch (patrolBehaviorState) {
    case PatrolBehaviorState::MovingToNextPatrolPoint:
        UpdateMovingToNextPatrolPoint();
        break;
    case PatrolBehaviorState::WaitingForNextMove:
        UpdateWaitingForNextMove();
        break;
    }
}

// The walker may tilt towards a point above or below it, but it always stands on the ground.
void PatrolBehavior::LateUpdate() {
    host::Vector3 at = transform().position();
    at.y = 0;
    transform().setPosition(at);
}

void PatrolBehavior::UpdateMovingToNextPatrolPoint() {
    if (patrolPointIndex >= int(patrolPoints.size())) patrolPointIndex = 0; // the loop was cut short
    // The empty test has to come first: with no points the index is 0, which is already out of
    // range.
    if (patrolPoints.empty() || !patrolPoints[size_t(patrolPointIndex)]) {
        if (!warnedNoPoints_)
            host::log::warnf("PatrolBehavior on '{}': patrol point {} is not set; the walker stands still",
                             name(), patrolPointIndex);
        // Nothing clears this flag, so a walker warns once instead of on every frame.
        warnedNoPoints_ = true;
        return;
    }
    const host::Vector3 destination = GetCurrentDestination();
    const host::Vector3 toward = destination - transform().position();
    // A zero vector has no direction to look along, so a walker exactly on its point keeps its old
    // heading.
    if (toward.sqrMagnitude() > 0) transform().setRotation(host::Quaternion::LookRotation(toward));
    // The step follows the heading just set, so the turn must come first. At speed 2 a frame of
    // 0.02 s moves the walker 0.04 units, small against the arrival distance of 0.5.
    transform().setPosition(transform().position() +
                            transform().forward() * (patrolWalkSpeed * host::Time::deltaTime()));
    if (host::Vector3::Distance(transform().position(), destination) < kArrivalDistance) {
        timeToWaitBeforeNextMove = host::Random::Range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
        PlayRandomIdleAnimation();
    }
}

void PatrolBehavior::UpdateWaitingForNextMove() {
    timeToWaitBeforeNextMove -= host::Time::deltaTime();
    // The wait ends strictly below zero: with 0.05 s left and frames of 0.02 s the timer goes
    // 0.03, 0.01, -0.01, and the third frame moves on.
    if (timeToWaitBeforeNextMove < 0) {
        ChooseNextDestination();
        patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
        PlayRandomWalkAnimation();
    }
}

// Checks nothing itself: the index must be in range and the point set, as
// UpdateMovingToNextPatrolPoint makes sure before it calls.
host::Vector3 PatrolBehavior::GetCurrentDestination() const {
    return patrolPoints[size_t(patrolPointIndex)]->position();
}

void PatrolBehavior::ChooseNextDestination() {
    ++patrolPointIndex;
    // With three points the index goes 0, 1, 2 and back to 0. An empty list also ends at 0.
    if (patrolPointIndex >= int(patrolPoints.size())) patrolPointIndex = 0;
}

void PatrolBehavior::crossFadeToOneOf(const std::vector<std::shared_ptr<host::AnimationClip>>& clips) {
    if (clips.empty()) return;
    // The integer range leaves out its upper bound, so three clips give 0, 1 or 2. That is why an
    // empty list has to return first.
    const auto& pick = clips[size_t(host::Random::Range(0, int(clips.size())))];
    auto player = gameObject().GetComponentInChildren<host::Animation>();
    if (pick && player) player->CrossFade(pick->name, kClipFadeSeconds, host::PlayMode::StopAll);
}

void PatrolBehavior::PlayRandomWalkAnimation() { crossFadeToOneOf(patrolWalkAnimationList); }

void PatrolBehavior::PlayRandomIdleAnimation() {
    crossFadeToOneOf(patrolIdleAnimationList);
    // Draws 0 or 1 to choose the sound. If the chosen one is not set the idle is silent, even when
    // the other is set.
    const auto& sound = host::Random::Range(0, 2) == 1 ? walkingSound : breathSound;
    auto source = GetComponent<host::AudioSource>();
    if (sound && source) source->PlayOneShot(sound, kIdleSoundVolumeScale);
}

void PatrolBehavior::PlayAudioClipAnimalHit(const std::shared_ptr<host::AudioClip>& clip,
                                            host::Vector3 position, float volume) {
    if (!clip) return;
    host::GameObject& hit = host::GameObject::Create("Animal Hit");
    hit.transform().setPosition(position);
    auto& source = hit.AddComponent<host::AudioSource>();
    // Playback is left to the Play call below, once the clip, volume and distance are in place.
    source.playOnAwake = false;
    source.clip = clip;
    source.volume = volume;
    source.minDistance = kAnimalHitMinDistance;
    source.Play();
    // The delayed destroy cleans up the object, so the caller has nothing to keep or free.
    host::Destroy(&hit, clip->length);
}

} // namespace game
