#pragma once
// The rocket launcher soldiers: they stand on the ground, keep facing the player and, once the
// player is within range, launch a rocket 0.3 s later and then every 4 s. Each launch takes a
// fixed amount of the player's health at the moment of launch; the rocket itself is a physical
// projectile pushed off with a large force and removed again a few seconds later.
//
// Three classes share the skeleton (LauncherSoldier): LauncherEnemy launches copies of its own
// rocket template; LauncherEnemy_menu and LauncherEnemy1 borrow the "Rocket" objects found under
// the scene object "Launcher_enemy".
#include <memory>
#include <string>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AnimationClip;
class AudioClip;
} // namespace host

namespace game {

// The shared skeleton of the three launcher classes; never registered on its own.
class LauncherSoldier : public host::Behaviour {
public:
    float attackDist = 150;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> dieAnim; // kept for content; the kill reaction owns death
    std::shared_ptr<host::AudioClip> zombieFootStep;
    std::shared_ptr<host::AudioClip> zombieAttack1;
    std::shared_ptr<host::AudioClip> zombieAttack2;
    host::Ref<host::GameObject> rocketPostion; // launch point: world position and rotation
    host::Ref<host::Transform> lookAtTarget;   // kept for content
    host::Ref<host::Transform> model;          // the visible body: range origin, clip player

    void Start() override;
    void Update() override;

    void Attack();
    virtual void Anim() = 0;
    // Animation-event hooks: the footstep and one of the two attack sounds.
    void ZombieRun();
    void ZombieHitPlayer();

    // What the facing and the range test measure to (the object named "Player" at first).
    host::Transform* currentPlayer() const { return player.get(); }
    bool firing() const { return isAttackAnimationStart; }

protected:
    // The name looked up by Attack to re-target the soldier.
    virtual const char* retargetName() const = 0;
    void playAttackClipOnLayer2();
    std::string attackClipName() const;

    host::Ref<host::GameObject> rocket;   // kept for content
    host::Ref<host::GameObject> prefebRL; // the most recently launched copy
    host::Ref<host::Transform> player;
    bool isZombieHit = false;
    bool isZombieRun = false;
    bool isRocketInstantiate = false;
    bool isRigidBodyAdd = false;
    bool isAttackAnimationStart = false;

private:
    void faceCurrentPlayer();
};

class LauncherEnemy : public LauncherSoldier {
public:
    static constexpr const char* typeName = "LauncherEnemy";
    static void Reflect(host::TypeBuilder<LauncherEnemy>& t);

    // Set at every launch; the mission controller shows the explosion and clears it.
    static inline bool isRocketFire = false;
    static inline bool isZombieHitPlayer = false;
    static void ResetStatics() {
        isRocketFire = false;
        isZombieHitPlayer = false;
    }

    host::Ref<host::GameObject> rocketObject; // the rocket template each launch copies

    void Anim() override;
    // Destroys the latest rocket copy; runs as the deferred call "DestroyRocket".
    void DestroyRocket();
    // Nothing calls it in this class; it does nothing.
    void HideRocket() {}

    host::GameObject* lastRocket() const { return prefebRL.get(); }

protected:
    const char* retargetName() const override { return "First Person Controlss"; }
};

// The shot of the two borrowed-rocket classes; ForwardForce is the push along the soldier's z.
class BorrowedRocketLauncher : public LauncherSoldier {
public:
    void Anim() override;
    // Removes a launched copy ("Rocket(Clone)") 0.7 s later; runs as the deferred call "HideRocket".
    void HideRocket();

    host::GameObject* lastRocket() const { return prefebRL.get(); }

protected:
    const char* retargetName() const override { return "First Person Controls"; }
    virtual float forwardForce() const = 0;
    virtual void raiseFireFlag() = 0;

    host::Ref<host::GameObject> rocketObject;
};

class LauncherEnemy_menu : public BorrowedRocketLauncher {
public:
    static constexpr const char* typeName = "LauncherEnemy_menu";
    static void Reflect(host::TypeBuilder<LauncherEnemy_menu>& t);

    static inline bool isRocketFire = false;
    static inline bool isZombieHitPlayer = false;
    static void ResetStatics() {
        isRocketFire = false;
        isZombieHitPlayer = false;
    }

    LauncherEnemy_menu() { attackDist = 10; }

protected:
    float forwardForce() const override { return 3200; }
    void raiseFireFlag() override { isRocketFire = true; }
};

class LauncherEnemy1 : public BorrowedRocketLauncher {
public:
    static constexpr const char* typeName = "LauncherEnemy1";
    static void Reflect(host::TypeBuilder<LauncherEnemy1>& t);

    static inline bool isRocketFire = false;
    static inline bool isZombieHitPlayer = false;
    static void ResetStatics() {
        isRocketFire = false;
        isZombieHitPlayer = false;
    }

    LauncherEnemy1() { attackDist = 160; }

protected:
    float forwardForce() const override { return 2500; }
    void raiseFireFlag() override { isRocketFire = true; }
};

} // namespace game
