#pragma once
// The rifle ground soldier: stands in combat stance until the player comes within its range,
// then turns to the player and fires every half second. Every shot hits. It never walks and
// has no death logic: the kill reaction plays the death clip and destroys it.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AnimationClip;
class AudioClip;
} // namespace host

namespace game {

class Rifle_GroundEnemy : public host::Behaviour {
public:
    static constexpr const char* typeName = "Rifle_GroundEnemy";
    static void Reflect(host::TypeBuilder<Rifle_GroundEnemy>& t);

    // Class-wide flags kept for content; no step reads them.
    static inline bool onetime = true;
    static inline bool thirdtime = true;
    static inline bool secondtime = true;
    static inline bool fourthtime = true;
    static inline bool fifthtime = true;
    static void ResetStatics() { onetime = thirdtime = secondtime = fourthtime = fifthtime = true; }

    host::Ref<host::Transform> player; // the object tagged "Player", found on the first frame
    host::Ref<host::Transform> buildings_tag;
    host::Ref<host::Transform> target; // the object named "Player", looked up at every attack
    host::Ref<host::Transform> model;  // the visible body: range origin, move and firing clips
    host::Ref<host::GameObject> muzzelFlash;
    host::Ref<host::GameObject> muzzelFlashPosition;
    std::shared_ptr<host::AnimationClip> moveAnim;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> dieAnim;
    std::shared_ptr<host::AudioClip> zombieFootStep;
    std::shared_ptr<host::AudioClip> zombieAttack1;
    std::shared_ptr<host::AudioClip> zombieAttack2;
    float localSpeed = 9;
    float attackDist = 100;
    float attackDist_1 = 30;
    host::Ref<host::GameObject> firstChild;
    std::shared_ptr<host::AnimationClip> reloadAnime;

    void Start() override;
    void Update() override;

    void Attack();
    // One shot; runs only as the repeating call "Anim".
    void Anim();
    // The footstep; runs as the deferred call "ZombieRun".
    void ZombieRun();
    // One of the two attack sounds; called by the soldier's animation events.
    void ZombieHitPlayer();

    bool firing() const { return isAttackAnimationStart; }

private:
    void playWaitingClips();

    float tempspeed = 0;
    bool isZombieHit = false;
    bool isZombieRun = false;
    bool isAttackAnimationStart = false;
    bool animatation_a = true;
    float damage = 0.5f;
};

} // namespace game
