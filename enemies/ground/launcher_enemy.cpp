/*
 * Runs the rocket soldiers' aim, range test and launches. Update turns the soldier and, in range,
 * calls Attack, which picks the target again by name and starts one repeating series of Anim
 * calls. Each Anim copies a rocket, pushes it off, lowers the shared health in GameManager and
 * raises the class's fire flag, so damage does not depend on the rocket hitting anything. A
 * deferred call removes the copy later. A pause or spent health cancels the series.
 */
#include "enemies/ground/launcher_enemy.h"

#include "enemies/ground/soldier_actions.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace game {

namespace {

// Written against the concrete class T so that its builder gets T's own members. It names
// T::HideRocket for all three classes, which is why LauncherEnemy needs its empty HideRocket. The
// method strings must match the names passed to Invoke, InvokeRepeating and CancelInvoke.
template <class T>
void reflectSkeleton(host::TypeBuilder<T>& t) {
    t.field("attackDist", &T::attackDist);
    t.field("attackAnim", &T::attackAnim);
    t.field("dieAnim", &T::dieAnim);
    t.field("rocketPostion", &T::rocketPostion);
    t.field("zombieFootStep", &T::zombieFootStep);
    t.field("zombieAttack1", &T::zombieAttack1);
    t.field("zombieAttack2", &T::zombieAttack2);
    t.field("lookAtTarget", &T::lookAtTarget);
    t.field("model", &T::model);
    t.method("Anim", &T::Anim);
    t.method("HideRocket", &T::HideRocket);
    t.method("ZombieRun", &T::ZombieRun);
    t.method("ZombieHitPlayer", &T::ZombieHitPlayer);
}

bool halted() { return GameManager::isPause || !(GameManager::MAX_HEALTH > 0); }

// Where a borrowed rocket waits, out of view, until the next launch.
constexpr host::Vector3 borrowedRocketParking{-192.7407f, 20.44312f, 117.4433f};
constexpr host::Vector3 rocketScale{0.5f, 0.4f, 0.3f};

} // namespace

// ---------------------------------------------------------------- the shared skeleton

void LauncherSoldier::Start() {
    if (auto found = host::GameObject::Find("Player")) player = &found->transform();
    // With Once the attack clip plays through a single time per launch instead of looping.
    if (auto* anim = ground::clipPlayerOf(model.get()))
        if (auto* s = anim->state(attackClipName())) s->wrapMode = host::WrapMode::Once;
}

void LauncherSoldier::Update() {
    faceCurrentPlayer();
    if (halted()) {
        if (auto* anim = ground::clipPlayerOf(model.get())) anim->Stop();
        // The flag is cleared together with the cancelled series; if it stayed set, Attack would
        // not start firing again after a pause.
        CancelInvoke("Anim");
        isAttackAnimationStart = false;
        return;
    }
    if (!model || !player) return;
    float d = host::Vector3::Distance(model->position(), player->position());
    if (d > attackDist) {
        ground::setClipLayer(ground::clipPlayerOf(model.get()), attackClipName(), -1);
        return;
    }
    Attack();
    ground::freezeRigidbody(gameObject());
}

// Runs on every in-range frame, but the flag lets only the first one start the series, with
// launches at 0.3 s, 4.3 s, 8.3 s and so on. Replacing player here means that later facing and
// range tests measure to the object found under retargetName.
void LauncherSoldier::Attack() {
    auto found = host::GameObject::Find(retargetName());
    if (!found) return; // nobody to fire at: the series does not start
    player = &found->transform();
    if (!isAttackAnimationStart) {
        InvokeRepeating("Anim", 0.3f, 4);
        isAttackAnimationStart = true;
    }
}

void LauncherSoldier::ZombieRun() { ground::playOneShot(gameObject(), zombieFootStep, 5); }

void LauncherSoldier::ZombieHitPlayer() {
    ground::playAttackSound(gameObject(), zombieAttack1, zombieAttack2);
}

void LauncherSoldier::faceCurrentPlayer() {
    if (player) ground::faceHeadingOnly(transform(), player->position());
}

void LauncherSoldier::playAttackClipOnLayer2() {
    auto* anim = ground::clipPlayerOf(model.get());
    ground::setClipLayer(anim, attackClipName(), 2);
    ground::playClip(anim, attackClipName());
}

std::string LauncherSoldier::attackClipName() const { return ground::clipName(attackAnim); }

// ---------------------------------------------------------------- LauncherEnemy

void LauncherEnemy::Reflect(host::TypeBuilder<LauncherEnemy>& t) {
    reflectSkeleton(t);
    t.field("rocketObject", &LauncherEnemy::rocketObject);
    t.method("DestroyRocket", &LauncherEnemy::DestroyRocket);
}

void LauncherEnemy::Anim() {
    if (!rocketObject || !rocketPostion) return;
    // The scale is set on the template before the copy is taken, so the copy needs no scaling of
    // its own.
    rocketObject->transform().setLocalScale(rocketScale);
    const host::Transform& at = rocketPostion->transform();
    prefebRL = host::Instantiate(rocketObject, at.position(), at.rotation());
    if (!prefebRL) return;
    int r = host::Random::Range(450, 460);
    // The force is given in the soldier's own axes, mostly forward with a varying upward part, and
    // turned into world space. A copy without a body is not pushed, yet the launch still counts.
    if (auto body = prefebRL->GetComponent<host::Rigidbody>())
        body->AddForce(transform().TransformDirection({5, float(r), 2500}));
    playAttackClipOnLayer2();
    GameManager::MAX_HEALTH -= 10;
    isRocketFire = true;
    // Within a series, 3 s is shorter than the 4 s between launches, so prefebRL still refers to
    // this rocket when it is removed.
    Invoke("DestroyRocket", 3);
}

void LauncherEnemy::DestroyRocket() {
    if (prefebRL) host::Destroy(prefebRL);
}

// ---------------------------------------------------------------- borrowed-rocket launchers

void BorrowedRocketLauncher::Anim() {
    // Launches one copy for every "Rocket" found under the holder, so a single call may fire
    // several.
    auto holder = host::GameObject::Find("Launcher_enemy");
    if (!holder) return;
    // Collected first: the launch moves and copies objects.
    std::vector<host::Ref<host::Transform>> rockets;
    for (auto& t : holder->GetComponentsInChildren<host::Transform>(false))
        if (t->gameObject().name == "Rocket") rockets.push_back(t);

    for (auto& rocketTransform : rockets) {
        // An earlier pass of this loop may have changed the scene, so each reference is tested
        // again before use.
        if (!rocketTransform) continue;
        host::GameObject& borrowed = rocketTransform->gameObject();
        borrowed.SetActive(true);
        // Every "Rocket" gets its physics once; a rocket that already has a body keeps it.
        if (!borrowed.GetComponent<host::Rigidbody>()) {
            auto& body = borrowed.AddComponent<host::Rigidbody>();
            // A collider the rocket already has is kept; the box is only a fallback.
            if (!borrowed.GetComponent<host::Collider>()) borrowed.AddComponent<host::BoxCollider>();
            borrowed.tag = "Rocket";
            body.setMass(0.4f);
            body.setUseGravity(false);
            isRigidBodyAdd = true;
        }
        rocketObject = &borrowed;
        borrowed.transform().setLocalScale(rocketScale);
        if (!rocketPostion) continue;
        const host::Transform& at = rocketPostion->transform();
        prefebRL = host::Instantiate(rocketObject, at.position(), at.rotation());
        if (!prefebRL) continue;
        auto body = prefebRL->GetComponent<host::Rigidbody>();
        // Unlike in LauncherEnemy, a copy without a body is dropped at once and costs no health.
        if (!body) {
            host::DestroyImmediate(prefebRL);
            continue;
        }
        int r = host::Random::Range(390, 410);
        body->AddForce(transform().TransformDirection({5, float(r), forwardForce()}));
        playAttackClipOnLayer2();
        // Taken per launched rocket: two rockets in one call cost 40.
        GameManager::MAX_HEALTH -= 20;
        raiseFireFlag();
        // Moved only after the copy was taken at the launch point. The position is local, so it is
        // relative to the rocket's parent.
        borrowed.transform().setLocalPosition(borrowedRocketParking);
        Invoke("HideRocket", 0.6f);
    }
}

void BorrowedRocketLauncher::HideRocket() {
    // Finds the copy by its name, not through prefebRL. With the 0.6 s before this call, a copy
    // lasts about 1.3 s after launch.
    if (auto copy = host::GameObject::Find("Rocket(Clone)")) host::Destroy(copy, 0.7f);
}

void LauncherEnemy_menu::Reflect(host::TypeBuilder<LauncherEnemy_menu>& t) { reflectSkeleton(t); }

void LauncherEnemy1::Reflect(host::TypeBuilder<LauncherEnemy1>& t) { reflectSkeleton(t); }

} // namespace game
