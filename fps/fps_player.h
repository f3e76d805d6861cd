#pragma once
// The first-person player: health, hunger and thirst with their HUD texts, pain effects and
// death. The kit's attacks, hazards and pickups call it through the kit's player interface; the
// shared flags (paused, soldiers left) are the kit's own, seen here under the player's names.
// The vitals live in fps_player_vitals.cpp; the level's start, win and loss and bullet time in
// fps_player_frame.cpp; zooming and the crosshair in fps_player_zoom.cpp; the use ray and the
// restart in fps_player_use.cpp; pause, the end sequences and their dialogs in
// fps_player_dialogs.cpp.
#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/layers.h"
#include "host/core/ref.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {
class HudText;
class Ironsights;
class FPSWalker;
class PlayerWeapons;
class WorldRecenter;
class SmoothMouseLook;
class WeaponEffects;
class WeaponBehavior;
class Transform;
} // namespace host

namespace game {

class FPSPlayer : public host::Behaviour, public host::FpsPlayerTarget {
public:
    static constexpr const char* typeName = "FPSPlayer";
    static void Reflect(host::TypeBuilder<FPSPlayer>& t);

    // Shared with the kit: enemy soldiers left, and the pause that halts the kit's per-frame work.
    static inline int& SoldNums = host::FpsShared::SoldNums;
    static inline bool& gamePaused = host::FpsShared::gamePaused;
    // The health the HUD bar and text show: set at the first frame and by every hit, never below 0.
    static inline float healthS = 100;
    static void ResetStatics() { healthS = 100; }

    float hitPoints = 100;
    float maximumHitPoints = 200;
    bool regenerateHealth = false;
    float maxRegenHealth = 100; // regeneration stops once health reaches this
    float healthRegenDelay = 7; // seconds after the last damage before regeneration starts
    float healthRegenRate = 25; // hit points per second

    bool usePlayerHunger = false;
    float hungerInterval = 7; // seconds per hunger point
    float hungerPoints = 0;   // 0 = fed
    float starveInterval = 3; // seconds between starvation damages
    float starveAmt = -5;     // health change per starvation damage

    bool usePlayerThirst = false;
    float thirstInterval = 7;
    float thirstPoints = 0; // 0 = quenched
    float thirstDamInterval = 3;
    float thirstDamAmt = -5;

    std::shared_ptr<host::Texture> painTexture;
    float painScreenKickAmt = 0.016f; // scales down the damage camera kick
    host::Ref<host::GameObject> painFadeObj;
    std::shared_ptr<host::AudioClip> painLittle, painBig, painDrown, die, dieDrown;
    host::Ref<host::GameObject> healthGuiObj, hungerGuiObj, thirstGuiObj;
    host::Ref<host::GameObject> healthGuiObjInstance, hungerGuiObjInstance, thirstGuiObjInstance;

    // ---- level flow, dialogs and controls
    host::Ref<host::GameObject> zoomSlider; // shown while zoomed with a weapon that has no crosshair
    std::shared_ptr<host::AudioClip> aud;   // click of the dialog buttons
    bool useHoldbtn = false;                // the on-screen use button is held
    host::Ref<host::GameObject> pauseDailog, controlDailog, gameOverDialog, levelCompleteDialog;
    host::Ref<host::GameObject> group1;                // activated on the first frame
    std::vector<host::Ref<host::GameObject>> children; // their behaviours stop on a restart
    host::Ref<host::GameObject> weaponObj;             // holds the weapon switcher and effects
    host::Ref<host::GameObject> levelLoadFadeObj;
    host::Ref<host::GameObject> helpGuiObj, CrosshairGuiObj;
    host::Ref<host::GameObject> helpGuiObjInstance, CrosshairGuiObjInstance;
    host::Ref<host::WeaponBehavior> WeaponBehaviorComponent; // the weapon the zoom button tests

    // Found on the first frame.
    host::Ref<host::Ironsights> IronsightsComponent;
    host::InterfaceRef<host::FpsInput> InputComponent;
    host::Ref<host::FPSWalker> FPSWalkerComponent;
    host::Ref<host::PlayerWeapons> PlayerWeaponsComponent;
    host::Ref<host::WorldRecenter> WorldRecenterComponent;
    host::Ref<host::SmoothMouseLook> MouseLookComponent;
    host::Ref<host::WeaponEffects> WeaponEffectsComponent;

    bool allowBulletTime = true;
    bool bulletTimeActive = false;
    float bulletTimeSpeed = 0.35f; // the time scale bullet time eases towards
    std::shared_ptr<host::AudioClip> enterBulletTimeFx, exitBulletTimeFx;
    bool showHelpText = true;
    // Zoomed by the player's own zoom handling; the iron sights follow it. Also softens the
    // damage camera kick.
    bool zoomed = false;
    bool crosshairEnabled = true;
    bool useSwapReticle = true;
    std::shared_ptr<host::Texture> aimingReticle, pickupReticle, swapReticle, noPickupReticle;
    host::LayerMask rayMask = host::LayerMask::DefaultRaycastLayers(); // what the use ray hits
    bool restarting = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    std::optional<bool> zoomState() const override { return zoomed; }

    // On-screen buttons.
    void paused();
    void mainMenu();
    void Next();
    void RestartBtn();
    void zoomIn();
    void useHoldItem() { useHoldbtn = true; }
    void useHoldItemNot() { useHoldbtn = false; }
    void UpdateReticle(bool reticleType);
    void timeStop(); // only ever a deferred call: time stands still
    host::Sequence GameOver();
    host::Sequence GameComplete();

    void ApplyDamage(float damage) override;
    void HealPlayer(float healAmt) override;
    void UpdateHunger(float hungerAmt) override;
    void UpdateThirst(float thirstAmt) override;
    float currentHunger() const override { return hungerPoints; }
    float currentThirst() const override { return thirstPoints; }
    void Die();

    // The number a HUD text shows for a vital: nearest whole number, halves to even.
    static float displayed(float value);
    // Health text colour: red at 25 or less, yellow at 40 or less, else the text's own.
    static host::Color healthColor(float health, host::Color normal);
    // Hunger and thirst text colour: the text's own up to 65, yellow up to 85, red above.
    static host::Color needColor(float points, host::Color normal);
    // A kick amount pushed out of the dead band: 1..49 become 50, -49..-1 become -50.
    static int outOfDeadBand(int amount);
    // How far one hit blends the camera towards its kicked rotation.
    static float kickBlend(float damage, float painScreenKickAmt, bool zoomed);

    float maxHungerPoints() const { return maxHungerPoints_; }
    float maxThirstPoints() const { return maxThirstPoints_; }
    int endSequencesBegun() const { return i_; }
    float currentZoomDelay() const { return zoomDelay_; }
    bool crosshairVisible() const { return crosshairVisibleState_; }
    bool pickupReticleShown() const { return crosshairTextureState_; }
    // The zoom delay an iron-sights zoom mode asks for: 0 zooms while held, 999 toggles on every
    // press, 0.4 toggles on a tap and zooms while held; other modes keep the current one.
    static float zoomDelayFor(int zoomMode, float current);

private:
    float timeLastDamaged_ = 0;
    float maxHungerPoints_ = 100, maxThirstPoints_ = 100;
    float lastHungerTime_ = 0, lastStarveTime_ = 0;
    float lastThirstTime_ = 0, lastThirstDamTime_ = 0;
    float gotHitTimer_ = -1; // no pain sound before this time
    host::Color PainColor_{0.221f, 0, 0, 0.44f};
    host::Color painFadeColor_{};

    static constexpr float kAimingReticleAlpha = 0.25f; // tint of the aiming crosshair when shown
    int i_ = 0; // end sequences begun; only the first goes on to its dialog
    float pausedTime_ = 1;
    bool zoomBtnState_ = true; // the zoom has ended and zoomStopTime_ holds when
    float zoomStopTime_ = 0;
    float zoomStart_ = -2, zoomEnd_ = 0;
    bool zoomStartState_ = false, zoomEndState_ = false; // press, release already handled
    float zoomDelay_ = 0.4f;                             // a hold longer than this is not a tap
    bool crosshairVisibleState_ = true;
    bool crosshairTextureState_ = false; // the pickup reticle shows
    std::shared_ptr<host::Texture> pickupTex_;
    host::Color pickupReticleColor_ = host::Color::white(), reticleColor_ = host::Color::white();
    bool pickUpBtnState_ = true; // the use input has been let go since the last use
    host::Ref<host::Transform> cameraTransform_;
    bool viewingCameras_ = false; // the terminal's security cameras cover the screen

    // First frame, per frame and per physics step, by concern.
    void setUpLevel();
    void findComponents();
    void spawnOverlays();
    void showOverlays(bool shown);
    void checkLevelEnd();
    void tickBulletTime();
    void handleRestart();
    void handlePauseKey();
    void handlePadDialogs();
    void handleZoomInput();
    void trackZoomEnd();
    void updateCrosshair();
    void castUseRay();
    void followTerminalView();
    void toggleZoom(bool weaponShowsCrosshair);
    host::WeaponBehavior* currentWeapon() const;
    void setCrosshairTexture(const std::shared_ptr<host::Texture>& texture, host::Color tint);
    void leaveDialog();
    void playClick();

    void spawnHealthHud();
    void setUpVitals();
    void tickVitals();
    void tickNeed(float now, const float& points, float maxPoints, float interval, const float& lastChange,
                  float& lastDamage, float damageInterval, float damageAmt, void (FPSPlayer::*rise)(float),
                  bool dieByMessage);
    void showHealth();
    void changeNeed(float& points, float maxPoints, float amount, float& lastChange,
                    const host::Ref<host::GameObject>& hud, float host::HudText::*number);
    void showNeed(const host::Ref<host::GameObject>& hud, float points, float host::HudText::*number);
    void painFlash(host::Color color);
    void playPainSound(float damage);
    void kickCamera(float damage);
    void playAtCamera(const std::shared_ptr<host::AudioClip>& clip);
};

} // namespace game
