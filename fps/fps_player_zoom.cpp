// Zooming: the zoom button's toggle, the zoom input's tap and hold windows, when the zoom last
// ended, and the crosshair that hides while aiming or reloading.
#include "fps/fps_player.h"
#include "host/core/time.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"

namespace game {

using namespace host;

namespace {
constexpr float kLookSensitivity = 3; // the shared look sensitivity unzoomed
constexpr float kZoomedLookSensitivity = 2.5f;
constexpr float kCrosshairReturnSeconds = 0.2f; // after a zoom ends, before the crosshair is back
} // namespace

WeaponBehavior* FPSPlayer::currentWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get() : nullptr;
}

void FPSPlayer::toggleZoom(bool weaponShowsCrosshair) {
    if (zoomed) {
        if (zoomSlider) zoomSlider->SetActive(false);
        SmoothMouseLook::sensitivity = kLookSensitivity;
        zoomed = false;
    } else {
        if (zoomSlider && !weaponShowsCrosshair) zoomSlider->SetActive(true);
        SmoothMouseLook::sensitivity = kZoomedLookSensitivity;
        zoomed = true;
    }
}

void FPSPlayer::zoomIn() {
    if (WeaponBehaviorComponent && WeaponBehaviorComponent->canZoom)
        toggleZoom(WeaponBehaviorComponent->showAimingCrosshair);
}

// A press toggles the zoom; a release ends it only when the press was held past the zoom delay,
// so a tap leaves it on. Both windows are on the scaled clock and shrink with the time scale.
void FPSPlayer::handleZoomInput() {
    const float now = Time::time();
    const float window = zoomDelay_ * Time::timeScale();
    WeaponBehavior* weapon = currentWeapon();
    FpsInput* in = InputComponent.get();
    FPSWalker* walker = FPSWalkerComponent.get();
    bool may = in && in->zoomHold && weapon && weapon->canZoom &&
               !(IronsightsComponent && IronsightsComponent->reloading) &&
               !(walker && (walker->proneMove || walker->hideWeapon));
    if (!may) {
        if (!zoomEndState_) {
            zoomEnd_ = now;
            zoomEndState_ = true;
            zoomStartState_ = false;
            if (now - zoomStart_ > window) zoomed = false; // a hold ends with its release
        }
    } else if (!zoomStartState_) {
        zoomStart_ = now;
        zoomStartState_ = true;
        zoomEndState_ = false;
        if (zoomEnd_ - now < window) toggleZoom(weapon->showAimingCrosshair);
    }
}

void FPSPlayer::trackZoomEnd() {
    const bool prone = FPSWalkerComponent && FPSWalkerComponent->proneMove;
    if (prone) {
        zoomEndState_ = true;
        zoomStartState_ = false;
        zoomed = false;
    }
    if (!zoomed) {
        // A hold let go or going prone ends the zoom without the toggle: the slider (the scope)
        // must not stay on the unzoomed view.
        if (zoomSlider && zoomSlider->activeSelf()) zoomSlider->SetActive(false);
        if (!zoomBtnState_) {
            zoomStopTime_ = Time::time();
            zoomBtnState_ = true;
        }
    } else {
        zoomBtnState_ = false;
    }
}

void FPSPlayer::updateCrosshair() {
    WeaponBehavior* weapon = currentWeapon();
    Ref<GUITexture> tex =
        CrosshairGuiObjInstance ? CrosshairGuiObjInstance->GetComponent<GUITexture>() : Ref<GUITexture>();
    const float now = Time::time();
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    if (weapon) {
        if (!reloading && !zoomed) {
            bool chambered = weapon->bulletsPerClip == weapon->bulletsToReload ||
                             weapon->reloadLastStartTime + weapon->reloadLastTime < now;
            if (chambered && !crosshairVisibleState_ && now > zoomStopTime_ + kCrosshairReturnSeconds) {
                if (tex) tex->setEnabled(true);
                crosshairVisibleState_ = true;
            }
        } else if (weapon->meleeSwingDelay == 0 && !weapon->unarmed && crosshairVisibleState_) {
            if (tex) tex->setEnabled(false);
            crosshairVisibleState_ = false;
        }
    }
    reticleColor_.a = crosshairEnabled && weapon && weapon->showAimingCrosshair ? kAimingReticleAlpha : 0;
    if (tex) tex->color = reticleColor_;
}

void FPSPlayer::setCrosshairTexture(const std::shared_ptr<Texture>& texture, Color tint) {
    if (!CrosshairGuiObjInstance) return;
    if (Ref<GUITexture> tex = CrosshairGuiObjInstance->GetComponent<GUITexture>()) {
        tex->texture = texture;
        tex->color = tint;
    }
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    if (reticleType) {
        setCrosshairTexture(aimingReticle, reticleColor_);
        crosshairTextureState_ = false;
    } else {
        setCrosshairTexture(pickupTex_, pickupReticleColor_);
        crosshairTextureState_ = true;
    }
}

} // namespace game
