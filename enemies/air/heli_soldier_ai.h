#pragma once
// A soldier carried in by the troop helicopter. Dormant until the director enables it; then its
// rigid body carries it down, its first contact removes a parachute, and it runs to its goal
// object. Within 1.6 units of the goal it settles into its arrival clip for good. A death clip
// freezes it in place; pause stops its clips; a dead player leaves it idle. It fires only when
// its clips call Attack by name.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AnimationClip;
class AudioClip;
} // namespace host

namespace game {

class GameManager;
class Rifle_GroundEnemy;

class HeliSoldierAI : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliSoldierAI";
    static void Reflect(host::TypeBuilder<HeliSoldierAI>& t);

    // Within this distance of the goal the soldier stops running and plays runAnim.
    static constexpr float arrivalDistance = 1.6f;
    // A soldier spawned from a template cannot name the player's aim point: it finds the object
    // tagged playerTag and aims at its child aimPointName (or at the object itself).
    static constexpr const char* playerTag = "Player";
    static constexpr const char* aimPointName = "Aim";

    static inline bool sixtime = true; // kept for the scenes
    static void ResetStatics() { sixtime = true; }

    float attackDist = 1.7f; // runs while farther than this from its goal
    float runDistance = 0.1f;
    host::Ref<host::Transform> player; // the goal object it runs to
    host::Ref<host::Transform> player2;
    host::Ref<host::Transform> target;
    host::Ref<host::Transform> checkHitByEnemy; // aim point of the fire ray
    host::Ref<host::GameObject> firstChild;     // the parachute removed at the first contact
    std::shared_ptr<host::AnimationClip> moveAnim;
    std::shared_ptr<host::AnimationClip> attackAnim;
    std::shared_ptr<host::AnimationClip> idleAnim;
    std::shared_ptr<host::AnimationClip> runAnim; // played on arrival at the goal
    std::shared_ptr<host::AudioClip> zombieFootStep, zombieAttack1, zombieAttack2;
    host::Ref<host::Transform> model; // the visible body: turned, measured from, plays the clips
    float localSpeed = 0.8f;          // running speed, world units per second
    host::Ref<GameManager> pauseCheck;
    host::Ref<GameManager> gameManager_var;
    bool jump = true; // true until the soldier has reached its goal
    bool onetime1 = true;
    host::Ref<host::GameObject> flame; // muzzle-flame template
    host::Ref<host::GameObject> rocketPostion;
    host::Ref<host::Transform> posGo; // muzzle point
    host::Ref<Rifle_GroundEnemy> AIScriptInvoke;

    // Set-up on the first enabled frame. A rider still seated in its helicopter jumps out here:
    // it leaves the helicopter where it is in the world, and its rigid body, held kinematic
    // while it rode, falls under physics from now on; the helicopter leaves without it. An
    // unset aim point is looked up here.
    void Start() override;
    void Update() override;
    void OnCollisionEnter(host::Collision&) override;
    // One shot: flame, firing clip, and harm when the ray toward the aim point first strikes
    // an object tagged "Player".
    void Attack();

private:
    void runToGoal();
    void findAimPoint();

    float tempspeed = 0;
};

} // namespace game
