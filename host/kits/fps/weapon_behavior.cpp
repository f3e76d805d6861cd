/*
 * Runs one weapon: trigger, shots, spread, recoil, reloads and melee. Update first settles spread
 * and reload state, then reads the keys and calls handleTrigger, which either fires a round or
 * schedules a strike; both end in fireRay, where force, effects and damage are applied. The
 * player's parts are reached through the switcher found among the parents, and while that is
 * switching, busy holds back shots and new reloads. The counters are static, so they show
 * whichever weapon published last.
 */
#include "host/kits/fps/weapon_behavior.h"

#include <algorithm>
#include <cmath>

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"

namespace host {

namespace {
constexpr float kShootingFlagSeconds = 0.3f; // `shooting` stays set this long after a shot (soldiers hear it)
constexpr float kZoomRecoilFactor = 0.5f;    // braced on the sights, the kick is halved
} // namespace

PlayerWeapons* WeaponBehavior::switcher() const { return switcher_.get(); }

void WeaponBehavior::Awake() {
    switcher_ = gameObject().GetComponentInParent<PlayerWeapons>();
    bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
    // A step of at least one round keeps a reload moving; the inner max keeps the bounds valid for
    // a weapon without a clip.
    bulletsToReload = std::clamp(bulletsToReload, 1, std::max(1, bulletsPerClip));
}

void WeaponBehavior::OnEnable() {
    if (!switcher_) switcher_ = gameObject().GetComponentInParent<PlayerWeapons>();
    FpsInput* in = switcher_ ? switcher_->input() : nullptr;
    triggerWasDown_ = in && in->fireHold; // a trigger held through the switch fires on a new press
    burstLeft_ = 0;
    // -1 means no strike is due, so one still pending when the weapon was put away is forgotten.
    meleeAt_ = -1;
}

void WeaponBehavior::OnDisable() {
    reloading = false;
    shooting = false;
    burstLeft_ = 0;
}

// `reloading` is left out on purpose of the callers: handleTrigger tests it separately, because
// some reloads can be cut short.
bool WeaponBehavior::busy() const {
    if (FpsShared::gamePaused || lastReload) return true;
    if (PlayerWeapons* s = switcher_.get()) {
        if (s->switching) return true;
        if (FPSWalker* w = s->walker(); w && w->hideWeapon) return true;
    }
    return false;
}

float WeaponBehavior::spreadNow() const {
    float s = baseSpread + currentSpread;
    FPSWalker* w = switcher_ ? switcher_->walker() : nullptr;
    Ironsights* sights = switcher_ ? switcher_->ironsights() : nullptr;
    if (w) {
        // Movement counts in proportion to walking speed up to 1.5, so running at twice that speed
        // still adds 1.5 times moveSpread.
        float moving = w->walkSpeed > 0 ? std::min(w->speed() / w->walkSpeed, 1.5f) : 0;
        s += moveSpread * moving;
        if (!w->grounded && !w->swimming) s += moveSpread;
        // The factors come after the additions and so shrink the whole spread, shot build-up and
        // movement included.
        if (w->crouched || w->prone) s *= crouchSpreadFactor;
    }
    if (sights && sights->zoomed) s *= zoomSpreadFactor;
    return s;
}

void WeaponBehavior::Update() {
    if (FpsShared::gamePaused) return;
    float dt = Time::deltaTime();
    float now = Time::time();
    currentSpread = Mathf::MoveTowards(currentSpread, 0, spreadRecovery * dt);
    shooting = now - lastShotTime < kShootingFlagSeconds;
    // Comes before the next line because a finished reload may set the start time that line reads.
    if (reloading && now >= reloadDoneTime_) finishReloadStep();
    lastReload = now < reloadLastStartTime + reloadLastTime;

    FpsInput* in = switcher_ ? switcher_->input() : nullptr;
    if (in && in->fireModePress && !unarmed) {
        // Cycle single -> burst -> automatic through the modes this weapon allows.
        for (int i = 1; i <= 3; ++i) {
            // The third try comes back to the current mode, so a weapon that allows just one keeps
            // it.
            auto next = FireMode((int(fireMode) + i) % 3);
            bool allowed = (next == FireMode::Single && semiAuto) ||
                           (next == FireMode::Burst && burstAllowed) ||
                           (next == FireMode::Automatic && autoAllowed);
            if (allowed) {
                fireMode = next;
                break;
            }
        }
    }
    if (in && (in->reloadPress || in->ReloadBtn)) ReloadWeapon();
    // An emptied clip reloads by itself once the last shot has left.
    if (reloadAfterLastShot_ && now >= nextShotTime_) {
        reloadAfterLastShot_ = false;
        ReloadWeapon();
    }
    handleTrigger();
    // Checked after handleTrigger, so a strike scheduled without delay lands in the same frame.
    if (meleeAt_ >= 0 && now >= meleeAt_) {
        meleeAt_ = -1;
        meleeStrike();
    }
}

// AddAmmo does not publish by itself; this step brings its change to the counters.
void WeaponBehavior::FixedUpdate() { publishCounters(); }

void WeaponBehavior::publishCounters() const {
    show = haveWeapon && !unarmed;
    bultsleft = unarmed ? 0 : bulletsLeft;
    ammoleft = unarmed ? 0 : ammo;
}

void WeaponBehavior::handleTrigger() {
    FpsInput* in = switcher_ ? switcher_->input() : nullptr;
    bool hold = in && in->fireHold;
    bool pressed = hold && !triggerWasDown_;
    // Stored before the early returns, so a trigger held while the weapon is busy does not look
    // like a new press afterwards.
    triggerWasDown_ = hold;
    float now = Time::time();
    if (busy()) {
        burstLeft_ = 0;
        return;
    }
    // A full-clip reload swallows the trigger. A cut one falls through to the code below, so the
    // press that stops it can also fire.
    if (reloading) {
        // A round-by-round reload can be cut short to fire what is loaded.
        if (pressed && bulletsToReload < bulletsPerClip && bulletsLeft > 0)
            reloading = false;
        else
            return;
    }
    // A swing delay above zero makes any weapon a melee one: it uses no rounds, and fireRate
    // spaces the swings.
    if (unarmed || meleeSwingDelay > 0) {
        if (pressed && now >= nextShotTime_) {
            meleeAt_ = now + meleeSwingDelay;
            nextShotTime_ = now + fireRate;
            lastShotTime = now;
        }
        return;
    }
    if (bulletsLeft <= 0) {
        burstLeft_ = 0;
        // Needs a fresh press, so holding the trigger on an empty clip clicks once instead of
        // every frame.
        if (pressed) {
            dryFire();
            if (ammo > 0) ReloadWeapon();
        }
        return;
    }
    bool want = false;
    switch (fireMode) {
    case FireMode::Single:
        want = pressed;
        break;
    case FireMode::Automatic:
        want = hold;
        break;
    case FireMode::Burst:
        // A started burst runs on after the trigger is released, and pressing again during it adds
        // no shots.
        if (pressed && burstLeft_ == 0) burstLeft_ = burstShots;
        want = burstLeft_ > 0;
        break;
    }
    if (!want || now < nextShotTime_) return;
    // Keep the cadence exact under held fire: the next shot is due one period after this one was.
    float dt = Time::deltaTime();
    // A shot due at 1.00 but fired at 1.01 with dt 0.02 and fireRate 0.1 sets the next to 1.10,
    // not 1.11. After a longer gap the count starts from now, so missed shots are not made up.
    float base = now - nextShotTime_ <= dt ? nextShotTime_ : now;
    nextShotTime_ = base + fireRate;
    FireOneShot();
    if (fireMode == FireMode::Burst && burstLeft_ > 0) --burstLeft_;
}

void WeaponBehavior::FireOneShot() {
    if (bulletsLeft <= 0) return;
    --bulletsLeft;
    ++shotsFired;
    float now = Time::time();
    lastShotTime = now;
    shooting = true;

    Ref<Camera> camera = Camera::main();
    // Rays start at the camera rather than the muzzle, so they follow the view; the muzzle only
    // places the flash, the shell sound and the tracer.
    Transform& view = camera ? camera->transform() : transform();
    Vector3 origin = view.position();
    Vector3 forward = view.forward();
    // Read before this shot's own spread is added below, so the increase is felt from the next
    // shot on.
    float cone = spreadNow();
    // All projectiles together cost one round, and each gets its own scatter in the same cone. A
    // count of zero still fires one.
    for (int i = 0; i < std::max(1, projectileCount); ++i) {
        Vector3 dir = forward;
        if (cone > 0) {
            Vector2 r = Random::insideUnitCircle() * cone;
            dir =
                (Quaternion::AngleAxis(r.x, view.up()) * (Quaternion::AngleAxis(r.y, view.right()) * forward))
                    .normalized();
        }
        fireRay(origin, dir, range);
    }
    currentSpread = std::min(maxSpread, currentSpread + spreadPerShot);

    Ironsights* sights = switcher_ ? switcher_->ironsights() : nullptr;
    float kick = sights && sights->zoomed ? kZoomRecoilFactor : 1.0f;
    if (recoilPitch != 0 || recoilYaw != 0) {
        // Looked up on the first kick and kept, which spares a search of the player's children on
        // each shot.
        if (!look_)
            if (GameObject* p = switcher_ ? switcher_->player() : nullptr)
                look_ = p->GetComponentInChildren<SmoothMouseLook>();
        if (look_) look_->Kick(recoilPitch * kick, Random::Range(-recoilYaw, recoilYaw) * kick);
    }

    Vector3 muzzlePos = muzzle ? muzzle->transform().position() : transform().position();
    if (fireSnd) AudioSource::PlayClipAtPoint(fireSnd, origin, 0.9f);
    if (WeaponEffects* fx = switcher_ ? switcher_->effects() : nullptr) {
        fx->MuzzleFlash(muzzlePos, forward);
        fx->ShellSound(muzzlePos);
    }
    publishCounters();
    // Only noted here; Update starts the reload once the time for the next shot has come.
    if (bulletsLeft == 0 && autoReload && ammo > 0) reloadAfterLastShot_ = true;
}

void WeaponBehavior::fireRay(Vector3 origin, Vector3 direction, float reach) {
    uint32_t mask = bulletMask;
    // Removes the player's whole layer, so the ray passes through the shooter's own body and
    // anything else on that layer.
    if (GameObject* p = switcher_ ? switcher_->player() : nullptr) mask &= ~(1u << p->layer);
    RaycastHit hit;
    bool struck = Physics::Raycast(origin, direction, hit, reach, mask, QueryTriggerInteraction::Ignore);
    WeaponEffects* fx = switcher_ ? switcher_->effects() : nullptr;
    // shotsFired has already been raised, so tracerEvery 3 marks shots 3, 6 and 9 with all their
    // projectiles. The reach test keeps tracers off melee strikes.
    bool tracerShot = tracerEvery > 0 && shotsFired % tracerEvery == 0 && reach > meleeRange;
    if (fx && tracerShot) {
        Vector3 from = muzzle ? muzzle->transform().position() : transform().position();
        fx->BulletTracer(from, struck ? hit.point : origin + direction * reach);
    }
    if (!struck) return;
    if (hit.rigidbody && !hit.rigidbody->isKinematic())
        hit.rigidbody->AddForce(direction * force, ForceMode::Impulse);
    if (fx) fx->ImpactEffects(hit);
    if (!hit.gameObject) return;
    // Characters take the damage directly; any other receiver (a barrel, a mine) by its message.
    for (Transform* t = &hit.gameObject->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        // The walk goes upward and ends at the first receiver, so a ray deals its damage once even
        // when several ancestors could take it.
        for (const auto& c : go.components()) {
            if (auto* character = dynamic_cast<CharacterDamage*>(c.get())) {
                character->ApplyDamage(damage);
                return;
            }
            if (c->type().isBehaviour && c->type().method("ApplyDamage")) {
                go.SendMessage("ApplyDamage", Value(damage));
                return;
            }
        }
    }
}

void WeaponBehavior::meleeStrike() {
    Ref<Camera> camera = Camera::main();
    Transform& view = camera ? camera->transform() : transform();
    if (fireSnd) AudioSource::PlayClipAtPoint(fireSnd, view.position(), 0.6f);
    // Shares the bullet path, so a strike pushes, marks and damages as a shot does, only within a
    // shorter reach.
    fireRay(view.position(), view.forward(), meleeRange);
}

void WeaponBehavior::dryFire() {
    if (noammoSnd) AudioSource::PlayClipAtPoint(noammoSnd, transform().position(), 0.8f);
}

void WeaponBehavior::ReloadWeapon() {
    if (unarmed || reloading || bulletsLeft >= bulletsPerClip || ammo <= 0 || busy()) return;
    reloading = true;
    burstLeft_ = 0;
    // Rounds move only when this time is reached, so an interrupted step costs no ammo.
    reloadDoneTime_ = Time::time() + reloadTime;
    if (reloadSnd) AudioSource::PlayClipAtPoint(reloadSnd, transform().position(), 0.8f);
}

void WeaponBehavior::finishReloadStep() {
    // With a clip of 30, 12 loaded, a step of 30 and 10 in reserve, min(30, 18, 10) moves 10
    // rounds.
    int n = std::min({bulletsToReload, bulletsPerClip - bulletsLeft, ammo});
    bulletsLeft += n;
    ammo -= n;
    float now = Time::time();
    bool roundByRound = bulletsToReload < bulletsPerClip;
    // Stays in the reloading state and sets the next step's time, until the clip is full or the
    // reserve is empty.
    if (roundByRound && bulletsLeft < bulletsPerClip && ammo > 0) {
        reloadDoneTime_ = now + reloadTime;
        if (reloadSnd) AudioSource::PlayClipAtPoint(reloadSnd, transform().position(), 0.8f);
        return;
    }
    reloading = false;
    // Only this kind of reload has a closing phase, during which busy reports true through
    // lastReload.
    if (roundByRound) {
        reloadLastStartTime = now;
        lastReload = true;
        if (reloadLastSnd) AudioSource::PlayClipAtPoint(reloadLastSnd, transform().position(), 0.8f);
    }
    publishCounters();
}

int WeaponBehavior::AddAmmo(int rounds) {
    // Takes what fits: a maximum of 100 with 90 held and 30 offered gives 10. A reserve already
    // above the maximum or a negative offer gives 0.
    int take = std::clamp(maxAmmo - ammo, 0, std::max(0, rounds));
    ammo += take;
    return take;
}

} // namespace host
