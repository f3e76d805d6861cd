#pragma once
// A simple walker for scene characters that need no combat logic (animals): it walks a fixed
// loop of points, idles at each for a random time with a random idle clip and a breath or walking
// sound, then walks on to the next, for ever. It moves its transform directly, stays at height 0
// and keeps its rigid body's gravity off.
#include <memory>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {
class AnimationClip;
class AudioClip;
} // namespace host

namespace game {

class PatrolBehavior : public host::Behaviour {
public:
    static constexpr const char* typeName = "PatrolBehavior";
    static void Reflect(host::TypeBuilder<PatrolBehavior>& t);

    enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

    static constexpr float kArrivalDistance = 0.5f; // world units from the destination
    static constexpr float kClipFadeSeconds = 0.2f;
    static constexpr float kIdleSoundVolumeScale = 5;
    static constexpr float kAnimalHitMinDistance = 150; // world units of full loudness

    std::vector<host::Ref<host::Transform>> patrolPoints; // the loop, in order
    float patrolWalkSpeed = 2;                            // units per second
    std::vector<std::shared_ptr<host::AnimationClip>> patrolWalkAnimationList;
    std::vector<std::shared_ptr<host::AnimationClip>> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2; // seconds
    float delayAtPatrolPointMax = 5;
    std::shared_ptr<host::AudioClip> breathSound;
    std::shared_ptr<host::AudioClip> walkingSound;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    host::Vector3 GetCurrentDestination() const;
    void ChooseNextDestination();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();
    // A free-standing sound at `position`: an object named "Animal Hit" that plays `clip` once
    // at `volume` and is removed when the clip has played.
    static void PlayAudioClipAnimalHit(const std::shared_ptr<host::AudioClip>& clip, host::Vector3 position,
                                       float volume);

    PatrolBehaviorState state() const { return patrolBehaviorState; }
    int currentPointIndex() const { return patrolPointIndex; }
    float waitLeft() const { return timeToWaitBeforeNextMove; }

private:
    void crossFadeToOneOf(const std::vector<std::shared_ptr<host::AnimationClip>>& clips);

    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = -1;
    bool warnedNoPoints_ = false;
};

} // namespace game
