#pragma once
// The menu-scene rifleman: goes through the rifle soldier's motions without harming anyone.
// Its firing series runs, but a shot does nothing. It stands still while "Daying_on_back" plays.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AnimationClip;
class AudioClip;
} // namespace host

namespace game {

class Rifle_GroundEnemy_menu : public host::Behaviour {
public:
    static constexpr const char* typeName = "Rifle_GroundEnemy_menu";
    static void Reflect(host::TypeBuilder<Rifle_GroundEnemy_menu>& t);

    static inline bool isZombieHitPlayer = false;
    static inline bool onetime = true;
    static inline bool thirdtime = true;
    static inline bool secondtime = true;
    static inline bool fourthtime = true;
    static inline bool fifthtime = true;
    static void ResetStatics() {
        isZombieHitPlayer = false;
        onetime = thirdtime = secondtime = fourthtime = fifthtime = true;
    }

    host::Ref<host::Transform> player; // set by the scene; the range test measures to it
    host::Ref<host::Transform> target;
    host::Ref<host::Transform> model;
    host::Ref<host::GameObject> muzzelFlash;
    host::Ref<host::GameObject> muzzelFlashPosition;
    std::shared_ptr<host::AnimationClip> moveAnim;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> dieAnim;
    std::shared_ptr<host::AudioClip> zombieFootStep;
    std::shared_ptr<host::AudioClip> zombieAttack1;
    std::shared_ptr<host::AudioClip> zombieAttack2;
    float localSpeed = 9;
    float attackDist = 50;

    void Start() override;
    void Update() override;

    void Attack();
    // The menu soldier's shot does nothing; the name keeps the firing series' call.
    void Anim() {}
    void ZombieRun();
    void ZombieHitPlayer();

    bool firing() const { return isAttackAnimationStart; }

private:
    float tempspeed = 0;
    bool isZombieHit = false;
    bool isZombieRun = false;
    bool isAttackAnimationStart = false;
    float damage = 0.5f;
};

} // namespace game
