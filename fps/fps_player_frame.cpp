// The level's first frame, the per-frame tests for winning and losing, and bullet time.
#include <cmath>
#include <utility>

#include "fps/fps_player.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/kits/fps/world_recenter.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"
#include "host/scene/scene_list.h"

namespace game {

using namespace host;

namespace {
// Layer pairs that never touch in a first-person level (soldiers, their hit volumes, the player,
// pickups and effects keep out of each other's way).
constexpr std::pair<int, int> kSeparatedLayers[] = {{11, 12}, {12, 12}, {11, 9}, {9, 13}, {8, 2},
                                                    {8, 13},  {8, 12},  {8, 11}, {8, 10}, {8, 9}};
constexpr float kLevelFadeInSeconds = 2;
constexpr float kPickupReticleAlpha = 0.5f;
// The one level lost when the rounds run out, and the one that needs a kill beyond its count.
constexpr int kAmmoLimitedScene = 2;
constexpr int kExtraKillScene = 4;
constexpr float kBulletTimeEasePerSecond = 3; // time-scale change per second
constexpr float kBulletTimeSnap = 0.05f;      // this close to 1 the time scale snaps back
} // namespace

float FPSPlayer::zoomDelayFor(int zoomMode, float current) {
    switch (zoomMode) {
    case 0:
        return 0;
    case 1:
        return 999;
    case 2:
        return 0.4f;
    default:
        return current;
    }
}

void FPSPlayer::setUpLevel() {
    SoldNums = int(GameObject::FindGameObjectsWithTag("Flesh").size());
    if (group1) group1->SetActive(true);
    healthS = hitPoints;
    findComponents();
    Time::setTimeScale(1);
    for (auto [a, b] : kSeparatedLayers)
        Physics::IgnoreLayerCollision(a, b, true);
    if (levelLoadFadeObj)
        if (Ref<GameObject> fade = Instantiate(levelLoadFadeObj, Vector3(), Quaternion::identity()))
            if (Ref<LevelLoadFade> f = fade->GetComponentInChildren<LevelLoadFade>())
                f->FadeAndLoadLevel(Color::black(), kLevelFadeInSeconds, true);
    spawnHealthHud();
    spawnOverlays();
    setUpVitals();
}

void FPSPlayer::findComponents() {
    if (Ref<Camera> cam = Camera::main()) cameraTransform_ = &cam->transform();
    IronsightsComponent = GetComponent<Ironsights>();
    InputComponent = InterfaceRef<FpsInput>::on(gameObject());
    FPSWalkerComponent = GetComponent<FPSWalker>();
    WorldRecenterComponent = GetComponent<WorldRecenter>();
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        WeaponEffectsComponent = weaponObj->GetComponent<WeaponEffects>();
    }
    if (cameraTransform_) {
        // The look sits on the camera's parent; a rig without one carries it on the camera.
        if (Transform* parent = cameraTransform_->parent())
            MouseLookComponent = parent->gameObject().GetComponent<SmoothMouseLook>();
        if (!MouseLookComponent)
            MouseLookComponent = cameraTransform_->gameObject().GetComponent<SmoothMouseLook>();
    }
}

void FPSPlayer::spawnOverlays() {
    Quaternion facing = transform().rotation();
    if (showHelpText && helpGuiObj) helpGuiObjInstance = Instantiate(helpGuiObj, Vector3(), facing);
    if (CrosshairGuiObj) {
        CrosshairGuiObjInstance = Instantiate(CrosshairGuiObj, Vector3(0.5f, 0.5f, 0), facing);
        if (CrosshairGuiObjInstance)
            if (Ref<GUITexture> tex = CrosshairGuiObjInstance->GetComponent<GUITexture>())
                tex->texture = aimingReticle;
    }
    pickupReticleColor_.a = kPickupReticleAlpha;
    if (crosshairEnabled) {
        reticleColor_.a = kAimingReticleAlpha;
    } else {
        reticleColor_.a = 0;
        if (CrosshairGuiObjInstance)
            if (Ref<GUITexture> tex = CrosshairGuiObjInstance->GetComponent<GUITexture>())
                tex->color = reticleColor_;
    }
}

// Lost when the rounds run out in the one level that rations them; won when the counted soldiers
// are down (one more in the level whose count leaves one out). Both ask every frame while they
// hold; the end sequences let only the first through.
void FPSPlayer::checkLevelEnd() {
    const int scene = SceneManager::GetActiveScene().buildIndex;
    if (scene == kAmmoLimitedScene && WeaponBehavior::bultsleft == 0 && WeaponBehavior::ammoleft == 0)
        StartCoroutine(GameOver());
    if ((scene == kExtraKillScene && SoldNums == -1) || (scene != kExtraKillScene && SoldNums == 0))
        StartCoroutine(GameComplete());
}

void FPSPlayer::tickBulletTime() {
    if (!allowBulletTime) return;
    Ref<AudioSource> source = GetComponent<AudioSource>();
    FpsInput* in = InputComponent.get();
    if (in && in->bulletTimePress) {
        bulletTimeActive = !bulletTimeActive;
        const auto& fx = bulletTimeActive ? enterBulletTimeFx : exitBulletTimeFx;
        if (source && fx) source->PlayOneShot(fx, 1);
    }
    float scale = Time::timeScale();
    if (source) source->pitch = scale;
    if (scale <= 0) return; // paused or stopped by a dialog: leave it be
    float step = kBulletTimeEasePerSecond * Time::deltaTime();
    if (bulletTimeActive)
        Time::setTimeScale(Mathf::MoveTowards(scale, bulletTimeSpeed, step));
    else if (1 - std::fabs(scale) > kBulletTimeSnap)
        Time::setTimeScale(Mathf::MoveTowards(scale, 1, step));
    else
        Time::setTimeScale(1);
}

} // namespace game
