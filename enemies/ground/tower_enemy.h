#pragma once
// The tower soldier: runs to the foot of a watchtower, climbs its ladder, walks out onto the
// platform and fires at the player from there. A shot harms only when a ray toward the player
// first strikes an object tagged "Hit". Moves through its rigid body; `model` is turned toward
// the marker it heads for.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {
class AnimationClip;
} // namespace host

namespace game {

class TowerEnemy : public host::Behaviour {
public:
    static constexpr const char* typeName = "TowerEnemy";
    static void Reflect(host::TypeBuilder<TowerEnemy>& t);

    enum class Phase { None, Halted, Run, Climb, Walk, Attack };

    host::Ref<host::Transform> runPoint;   // foot of the tower
    host::Ref<host::Transform> stairPoint; // top of the ladder
    host::Ref<host::Transform> walkPoint;  // firing spot
    host::Ref<host::Transform> target;     // the object named "Player", set at every attack
    host::Ref<host::Transform> model;      // turned, measured from, and its player plays every clip
    host::Ref<host::GameObject> muzzelFlash;
    host::Ref<host::GameObject> muzzelFlashPosition;
    std::shared_ptr<host::AnimationClip> moveAnim;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> dieAnim;
    std::shared_ptr<host::AnimationClip> idleAnim;
    float localSpeed = 9;
    float runDist = 5;
    float stairDist = 5;
    float moveDist = 5;

    void Start() override;
    void Update() override;

    void TowerEnemyRun();
    void EnemyClimOnTower();
    void EnemySlowWalk();
    void EnemyAttack();
    void Attack();
    // One shot; runs only as the repeating call "Anim".
    void Anim();

    // The phase the last frame ran (for tools and tests).
    Phase lastPhase() const { return lastPhase_; }
    bool climbStarted() const { return moveStair; }
    bool attackStarted() const { return attack; }
    bool firing() const { return isAttackAnimationStart; }

private:
    void steerToward(const host::Transform& marker);
    void moveWithVelocity(host::Vector3 local);

    float tempspeed = 0;
    bool isAttackAnimationStart = false;
    bool moveStair = false;
    bool attack = false;
    float damage = 0.5f;
    Phase lastPhase_ = Phase::None;
};

} // namespace game
