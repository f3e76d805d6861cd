#pragma once
// The first-person player: health, hunger and thirst with their HUD texts, pain effects and
// death. The kit's attacks, hazards and pickups call it through the kit's player interface; the
// shared flags (paused, soldiers left) are the kit's own, seen here under the player's names.
// The vitals live in fps_player_vitals.cpp; the per-frame play logic joins beside it.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {
class HudText;
}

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

    bool bulletTimeActive = false;
    // Softens the damage camera kick. Until the player runs its own zoom handling it leaves
    // zooming to the iron sights (it does not answer zoomState).
    bool zoomed = false;

    void Start() override;
    void Update() override;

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

private:
    float timeLastDamaged_ = 0;
    float maxHungerPoints_ = 100, maxThirstPoints_ = 100;
    float lastHungerTime_ = 0, lastStarveTime_ = 0;
    float lastThirstTime_ = 0, lastThirstDamTime_ = 0;
    float gotHitTimer_ = -1; // no pain sound before this time
    host::Color PainColor_{0.221f, 0, 0, 0.44f};
    host::Color painFadeColor_{};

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
