// The restart input and the use ray: picking items up, working doors and switches, the pickup
// reticle, and the computer terminal's icon.
#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/pickup_reticle.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/math/quaternion.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "level/computer.h"

namespace game {

using namespace host;

namespace {
constexpr float kRestartFadeSeconds = 2;
constexpr float kUseReach = 2.1f;              // metres beyond the player's height change
constexpr float kAfterSprintUseSeconds = 0.4f; // no use this soon after a sprint ends
} // namespace

// Holding the restart input fades to black and loads the level again; the player's helpers stop
// at once. The fade is spawned once: holding the input on must not stack fade upon fade.
void FPSPlayer::handleRestart() {
    FpsInput* in = InputComponent.get();
    if (!in || !in->restartHold || restarting) return;
    Time::setTimeScale(1);
    if (levelLoadFadeObj)
        if (Ref<GameObject> fade = Instantiate(levelLoadFadeObj, Vector3(), Quaternion::identity()))
            if (Ref<LevelLoadFade> f = fade->GetComponentInChildren<LevelLoadFade>())
                f->FadeAndLoadLevel(Color::black(), kRestartFadeSeconds, false);
    restarting = true;
    for (const auto& child : children)
        if (child)
            for (auto& b : child->GetComponentsInChildren<Behaviour>(true))
                b->setEnabled(false);
}

void FPSPlayer::castUseRay() {
    const float now = Time::time();
    WeaponBehavior* weapon = currentWeapon();
    FPSWalker* walker = FPSWalkerComponent.get();
    bool skip = (IronsightsComponent && IronsightsComponent->reloading) || (weapon && weapon->lastReload) ||
                (PlayerWeaponsComponent && PlayerWeaponsComponent->switching) ||
                (walker && (walker->holdingObject || (walker->canRun && walker->inputY != 0) ||
                            now <= walker->sprintStopTime + kAfterSprintUseSeconds));
    if (skip || !cameraTransform_) {
        if (crosshairTextureState_) UpdateReticle(true);
        return;
    }
    float reach = (walker ? walker->playerHeightMod : 0) + kUseReach;
    RaycastHit hit;
    bool struck =
        Physics::Raycast(cameraTransform_->position(), cameraTransform_->forward(), hit, reach, rayMask);
    GameObject* item = struck && hit.collider ? &hit.collider->gameObject() : nullptr;
    if (item) {
        if (item->CompareTag("En11")) {
            if (Computer::useComp) Computer::comp = true;
        } else {
            Computer::comp = false;
        }
    }
    if (!item || !item->CompareTag("Usable")) {
        if (crosshairTextureState_) UpdateReticle(true);
        return;
    }
    FpsInput* in = InputComponent.get();
    if (pickUpBtnState_ && ((in && in->useHold) || useHoldbtn)) {
        Ref<GameObject> target = item;
        target->SendMessageUpwards("PickUpItem");
        if (target) target->SendMessageUpwards("ActivateObject");
        pickUpBtnState_ = false;
        if (walker) walker->cancelSprint = true;
    }
    if (pickUpBtnState_)
        pickupTex_ = choosePickupReticle(*item, PlayerWeaponsComponent.get(),
                                         {pickupReticle, swapReticle, noPickupReticle, useSwapReticle});
    UpdateReticle(false);
}

// The terminal's security cameras fill the screen and its HUD canvas goes: the texts and the
// crosshair the player spawned go with it and come back with the player's own view.
void FPSPlayer::followTerminalView() {
    if (Computer::computer == viewingCameras_) return;
    viewingCameras_ = Computer::computer;
    showOverlays(!viewingCameras_);
}

} // namespace game
