/*
 * Registers the player's fields and methods under string names, and fixes the order in which its
 * concerns run at start, per frame and per physics step. Start has to run first: it counts the
 * soldiers, finds the input and sight components and spawns the overlays that the later steps
 * read. Update handles pause, level end, time scale and vitals, while FixedUpdate handles restart,
 * zoom, crosshair and use. The two halves meet in shared members, such as the zoom delay and the
 * input component.
 */
#include "fps/fps_player.h"

#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/weapon_behavior.h"

namespace game {

using host::FpsInput;

// Private timers and the component references that findComponents fills on the first frame are
// left out, so they have no registered name.
void FPSPlayer::Reflect(host::TypeBuilder<FPSPlayer>& t) {
    t.field("hitPoints", &FPSPlayer::hitPoints);
    t.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    t.field("regenerateHealth", &FPSPlayer::regenerateHealth);
    t.field("maxRegenHealth", &FPSPlayer::maxRegenHealth);
    t.field("healthRegenDelay", &FPSPlayer::healthRegenDelay);
    t.field("healthRegenRate", &FPSPlayer::healthRegenRate);
    t.field("usePlayerHunger", &FPSPlayer::usePlayerHunger);
    t.field("hungerInterval", &FPSPlayer::hungerInterval);
    t.field("hungerPoints", &FPSPlayer::hungerPoints);
    t.field("starveInterval", &FPSPlayer::starveInterval);
    t.field("starveAmt", &FPSPlayer::starveAmt);
    t.field("usePlayerThirst", &FPSPlayer::usePlayerThirst);
    t.field("thirstInterval", &FPSPlayer::thirstInterval);
    t.field("thirstPoints", &FPSPlayer::thirstPoints);
    t.field("thirstDamInterval", &FPSPlayer::thirstDamInterval);
    t.field("thirstDamAmt", &FPSPlayer::thirstDamAmt);
    t.field("painTexture", &FPSPlayer::painTexture);
    t.field("painScreenKickAmt", &FPSPlayer::painScreenKickAmt);
    t.field("painFadeObj", &FPSPlayer::painFadeObj);
    t.field("painLittle", &FPSPlayer::painLittle);
    t.field("painBig", &FPSPlayer::painBig);
    t.field("painDrown", &FPSPlayer::painDrown);
    t.field("die", &FPSPlayer::die);
    t.field("dieDrown", &FPSPlayer::dieDrown);
    t.field("healthGuiObj", &FPSPlayer::healthGuiObj);
    t.field("hungerGuiObj", &FPSPlayer::hungerGuiObj);
    t.field("thirstGuiObj", &FPSPlayer::thirstGuiObj);
    t.field("healthGuiObjInstance", &FPSPlayer::healthGuiObjInstance);
    t.field("hungerGuiObjInstance", &FPSPlayer::hungerGuiObjInstance);
    t.field("thirstGuiObjInstance", &FPSPlayer::thirstGuiObjInstance);
    t.field("bulletTimeActive", &FPSPlayer::bulletTimeActive);
    t.field("zoomed", &FPSPlayer::zoomed);
    t.field("zoomSlider", &FPSPlayer::zoomSlider);
    t.field("aud", &FPSPlayer::aud);
    t.field("useHoldbtn", &FPSPlayer::useHoldbtn);
    t.field("pauseDailog", &FPSPlayer::pauseDailog);
    t.field("controlDailog", &FPSPlayer::controlDailog);
    t.field("gameOverDialog", &FPSPlayer::gameOverDialog);
    t.field("levelCompleteDialog", &FPSPlayer::levelCompleteDialog);
    t.field("group1", &FPSPlayer::group1);
    t.field("children", &FPSPlayer::children);
    t.field("weaponObj", &FPSPlayer::weaponObj);
    t.field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
    t.field("helpGuiObj", &FPSPlayer::helpGuiObj);
    t.field("CrosshairGuiObj", &FPSPlayer::CrosshairGuiObj);
    // spawnOverlays overwrites this reference when showHelpText is on and helpGuiObj is set;
    // otherwise a value already held here stays.
    t.field("helpGuiObjInstance", &FPSPlayer::helpGuiObjInstance);
    t.field("CrosshairGuiObjInstance", &FPSPlayer::CrosshairGuiObjInstance);
    t.field("WeaponBehaviorComponent", &FPSPlayer::WeaponBehaviorComponent);
    t.field("allowBulletTime", &FPSPlayer::allowBulletTime);
    t.field("bulletTimeSpeed", &FPSPlayer::bulletTimeSpeed);
    t.field("enterBulletTimeFx", &FPSPlayer::enterBulletTimeFx);
    t.field("exitBulletTimeFx", &FPSPlayer::exitBulletTimeFx);
    t.field("showHelpText", &FPSPlayer::showHelpText);
    t.field("crosshairEnabled", &FPSPlayer::crosshairEnabled);
    t.field("useSwapReticle", &FPSPlayer::useSwapReticle);
    t.field("aimingReticle", &FPSPlayer::aimingReticle);
    t.field("pickupReticle", &FPSPlayer::pickupReticle);
    t.field("swapReticle", &FPSPlayer::swapReticle);
    t.field("noPickupReticle", &FPSPlayer::noPickupReticle);
    t.field("rayMask", &FPSPlayer::rayMask);
    t.field("restarting", &FPSPlayer::restarting);
    t.method("ApplyDamage", &FPSPlayer::ApplyDamage);
    t.method("HealPlayer", &FPSPlayer::HealPlayer);
    t.method("UpdateHunger", &FPSPlayer::UpdateHunger);
    t.method("UpdateThirst", &FPSPlayer::UpdateThirst);
    t.method("Die", &FPSPlayer::Die);
    t.method("paused", &FPSPlayer::paused);
    t.method("mainMenu", &FPSPlayer::mainMenu);
    t.method("Next", &FPSPlayer::Next);
    t.method("RestartBtn", &FPSPlayer::RestartBtn);
    t.method("zoomIn", &FPSPlayer::zoomIn);
    t.method("useHoldItem", &FPSPlayer::useHoldItem);
    t.method("useHoldItemNot", &FPSPlayer::useHoldItemNot);
    t.method("UpdateReticle", &FPSPlayer::UpdateReticle);
    // Pausing and both end sequences pass this exact string to Invoke, so renaming it means
    // changing those calls too.
    t.method("timeStop", &FPSPlayer::timeStop);
    t.method("GameOver", &FPSPlayer::GameOver);
    t.method("GameComplete", &FPSPlayer::GameComplete);
}

void FPSPlayer::Start() {
    // Has to come before the hiding below, because the help and crosshair instances are assigned
    // in here.
    setUpLevel();
    // Hidden in the same frame before its first frame ran (a level's intro): the HUD it has just
    // spawned waits with it.
    if (!gameObject().activeInHierarchy()) showOverlays(false);
}

// The texts and crosshair the player spawned are its own HUD: while the player is out of play
// (a level's intro keeps it hidden until the handover) they are hidden with it.
void FPSPlayer::OnEnable() { showOverlays(true); }
void FPSPlayer::OnDisable() { showOverlays(false); }

// An overlay that was not spawned, such as the help text with showHelpText off, is an empty
// reference and is skipped. A call made before the overlays exist therefore changes nothing.
void FPSPlayer::showOverlays(bool shown) {
    for (const host::Ref<host::GameObject>* overlay :
         {&healthGuiObjInstance, &hungerGuiObjInstance, &thirstGuiObjInstance, &helpGuiObjInstance,
          &CrosshairGuiObjInstance})
        if (*overlay) (*overlay)->SetActive(shown);
}

void FPSPlayer::Update() {
    handlePauseKey();
    // Follows the pause key, so a dialog which that key has just opened or closed is already in
    // its new state when the pad looks for a button to press.
    handlePadDialogs();
    checkLevelEnd();
    // Leaves a time scale of 0 alone, so it cannot restart time that a dialog has stopped.
    // Otherwise it moves by 3 times deltaTime: at 0.02 s a frame that is 0.06, so going from 1 to
    // 0.35 takes 11 frames.
    tickBulletTime();
    // Read again each frame, so a changed zoom mode takes effect without a restart. Passing the
    // current delay back in keeps it for unlisted modes: mode 2 gives 0.4, mode 3 changes nothing.
    if (IronsightsComponent) zoomDelay_ = zoomDelayFor(IronsightsComponent->zoomMode, zoomDelay_);
    tickVitals();
    followTerminalView();
}

void FPSPlayer::FixedUpdate() {
    handleRestart();
    handleZoomInput();
    trackZoomEnd();
    updateCrosshair();
    castUseRay();
    FpsInput* in = InputComponent.get();
    // Updated after castUseRay, so on the first step of a press the ray still sees true from the
    // step before, and on later held steps it sees false. Both inputs must be up to set it again;
    // without an input component only the on-screen button counts.
    pickUpBtnState_ = !((in && in->useHold) || useHoldbtn); // one use per press
}

} // namespace game
