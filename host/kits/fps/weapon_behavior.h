#pragma once
// One first-person weapon: its clip and spare rounds, fire modes (single, burst, automatic),
// rate of fire, spread that grows with firing and moving and shrinks crouched or zoomed, recoil
// handed to the look, reload (a whole magazine or a round at a time), the dry-fire click, and a
// melee swing for the unarmed slot. Shots are ray casts from the view centre against a layer
// mask; a hit damages what it strikes, pushes loose bodies and leaves an impact by the struck
// tag. The weapon lives on a child of the weapon switcher and is active while it is selected.
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/layers.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

class Texture;
class PlayerWeapons;
class SmoothMouseLook;
struct RaycastHit;

enum class FireMode { Single, Burst, Automatic };

template <>
struct EnumNames<FireMode> {
    static constexpr std::pair<const char*, FireMode> values[] = {
        {"Single", FireMode::Single}, {"Burst", FireMode::Burst}, {"Automatic", FireMode::Automatic}};
};

class WeaponBehavior : public Behaviour {
public:
    static constexpr const char* typeName = "WeaponBehavior";
    static void Reflect(TypeBuilder<WeaponBehavior>& t) {
        t.field("weaponName", &WeaponBehavior::weaponName);
        t.field("haveWeapon", &WeaponBehavior::haveWeapon);
        t.field("unarmed", &WeaponBehavior::unarmed);
        t.field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps);
        t.field("dropWillDupe", &WeaponBehavior::dropWillDupe);
        t.field("removeOnUse", &WeaponBehavior::removeOnUse);
        t.field("weaponDropObj", &WeaponBehavior::weaponDropObj);
        t.field("canZoom", &WeaponBehavior::canZoom);
        t.field("showAimingCrosshair", &WeaponBehavior::showAimingCrosshair);
        t.field("zoomFOV", &WeaponBehavior::zoomFOV);
        t.field("zoomPosition", &WeaponBehavior::zoomPosition);
        t.field("fireMode", &WeaponBehavior::fireMode);
        t.field("semiAuto", &WeaponBehavior::semiAuto);
        t.field("burstAllowed", &WeaponBehavior::burstAllowed);
        t.field("autoAllowed", &WeaponBehavior::autoAllowed);
        t.field("burstShots", &WeaponBehavior::burstShots);
        t.field("fireRate", &WeaponBehavior::fireRate);
        t.field("projectileCount", &WeaponBehavior::projectileCount);
        t.field("damage", &WeaponBehavior::damage);
        t.field("range", &WeaponBehavior::range);
        t.field("force", &WeaponBehavior::force);
        t.field("bulletMask", &WeaponBehavior::bulletMask);
        t.field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
        t.field("bulletsToReload", &WeaponBehavior::bulletsToReload);
        t.field("bulletsLeft", &WeaponBehavior::bulletsLeft);
        t.field("ammo", &WeaponBehavior::ammo);
        t.field("maxAmmo", &WeaponBehavior::maxAmmo);
        t.field("autoReload", &WeaponBehavior::autoReload);
        t.field("reloadTime", &WeaponBehavior::reloadTime);
        t.field("reloadLastTime", &WeaponBehavior::reloadLastTime);
        t.field("baseSpread", &WeaponBehavior::baseSpread);
        t.field("maxSpread", &WeaponBehavior::maxSpread);
        t.field("spreadPerShot", &WeaponBehavior::spreadPerShot);
        t.field("spreadRecovery", &WeaponBehavior::spreadRecovery);
        t.field("moveSpread", &WeaponBehavior::moveSpread);
        t.field("crouchSpreadFactor", &WeaponBehavior::crouchSpreadFactor);
        t.field("zoomSpreadFactor", &WeaponBehavior::zoomSpreadFactor);
        t.field("recoilPitch", &WeaponBehavior::recoilPitch);
        t.field("recoilYaw", &WeaponBehavior::recoilYaw);
        t.field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay);
        t.field("meleeRange", &WeaponBehavior::meleeRange);
        t.field("silentShots", &WeaponBehavior::silentShots);
        t.field("tracerEvery", &WeaponBehavior::tracerEvery);
        t.field("fireSnd", &WeaponBehavior::fireSnd);
        t.field("reloadSnd", &WeaponBehavior::reloadSnd);
        t.field("reloadLastSnd", &WeaponBehavior::reloadLastSnd);
        t.field("noammoSnd", &WeaponBehavior::noammoSnd);
        t.field("muzzle", &WeaponBehavior::muzzle);
        t.method("ReloadWeapon", &WeaponBehavior::ReloadWeapon);
    }

    // Shared counters of the selected weapon, refreshed every physics step.
    static inline bool show = false; // a weapon with rounds is selected (the ammunition text shows)
    static inline int bultsleft = 0; // rounds in its clip
    static inline int ammoleft = 0;  // its spare rounds
    static void ResetStatics() { show = false, bultsleft = 0, ammoleft = 0; }

    std::string weaponName;
    bool haveWeapon = false;       // the player carries it
    bool unarmed = false;          // the fists: melee, no rounds, cannot be dropped
    bool addsToTotalWeaps = true;  // counts against the switcher's maxWeapons
    bool dropWillDupe = false;     // dropping it leaves a pickup while keeping a copy
    bool removeOnUse = true;       // its pickup disappears when taken
    Ref<GameObject> weaponDropObj; // template of the pickup that a drop leaves
    bool canZoom = true;
    bool showAimingCrosshair = true;
    float zoomFOV = 40;            // field of view while zoomed, degrees
    Vector3 zoomPosition{0, 0, 0}; // the view model's offset while aiming down the sights
    FireMode fireMode = FireMode::Single;
    bool semiAuto = true, burstAllowed = false, autoAllowed = false; // modes "Fire Mode" cycles through
    int burstShots = 3;
    float fireRate = 0.25f;  // seconds between shots
    int projectileCount = 1; // rays per shot (pellets)
    float damage = 25;
    float range = 250;                                        // metres
    float force = 2.5f;                                       // impulse given to struck bodies
    LayerMask bulletMask = LayerMask::DefaultRaycastLayers(); // the player's own layer is always left out
    int bulletsPerClip = 30;
    int bulletsToReload = 30; // rounds loaded per reload step; fewer than a clip loads round by round
    int bulletsLeft = 30;
    int ammo = 90;
    int maxAmmo = 240;
    bool autoReload = true;      // an emptied clip reloads by itself
    float reloadTime = 2.0f;     // seconds per reload step
    float reloadLastTime = 0.6f; // seconds of chambering after a round-by-round reload
    float baseSpread = 0.4f;     // degrees of cone at rest
    float maxSpread = 5.0f;
    float spreadPerShot = 0.6f;
    float spreadRecovery = 6.0f; // degrees per second
    float moveSpread = 2.0f;     // extra degrees at full walking speed
    float crouchSpreadFactor = 0.6f;
    float zoomSpreadFactor = 0.25f;
    float recoilPitch = 1.2f;  // degrees the view climbs per shot
    float recoilYaw = 0.4f;    // degrees of random sideways kick
    float meleeSwingDelay = 0; // > 0: a melee weapon striking this long after the press
    float meleeRange = 1.8f;
    bool silentShots = false;
    int tracerEvery = 3; // every n-th shot draws a tracer (0: none)
    std::shared_ptr<AudioClip> fireSnd, reloadSnd, reloadLastSnd, noammoSnd;
    Ref<GameObject> muzzle; // where the flash and tracers start

    // State the game reads
    bool shooting = false; // fired within the last few tenths of a second
    bool reloading = false;
    bool lastReload = false; // chambering after a round-by-round reload
    float reloadLastStartTime = -10;
    float currentSpread = 0;
    int shotsFired = 0;
    float lastShotTime = -10;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void ReloadWeapon();
    // The pickups' entry points.
    int AddAmmo(int rounds); // returns the rounds taken
    // One shot now, ignoring rate and clip: what a trigger pull does once its checks passed.
    void FireOneShot();
    bool busy() const; // reloading, switching or lowered
    float spreadNow() const;

    PlayerWeapons* switcher() const;

private:
    void handleTrigger();
    void fireRay(Vector3 origin, Vector3 direction, float reach);
    void meleeStrike();
    void dryFire();
    void finishReloadStep();
    void publishCounters() const;

    Ref<PlayerWeapons> switcher_;
    Ref<SmoothMouseLook> look_; // where the recoil goes
    bool triggerWasDown_ = false;
    float nextShotTime_ = 0;
    int burstLeft_ = 0;
    float reloadDoneTime_ = 0;
    float meleeAt_ = -1;
    bool reloadAfterLastShot_ = false;
};

} // namespace host
