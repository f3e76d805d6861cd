#pragma once
// The firing range's player: health, hunger and thirst kept simply, a use ray that picks things
// up, the pain flash, and a small HUD (crosshair or pickup reticle, rounds, weapon, health).
// It stands in for the campaign's first-person player so the kit can be tried on its own.
#include <memory>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/render/texture.h"

namespace sandbox {

class RangePlayer : public host::Behaviour, public host::FpsPlayerTarget {
public:
    static constexpr const char* typeName = "RangePlayer";
    static void Reflect(host::TypeBuilder<RangePlayer>& t) {
        t.field("hitPoints", &RangePlayer::hitPoints);
        t.field("maximumHitPoints", &RangePlayer::maximumHitPoints);
        t.field("painFadeObj", &RangePlayer::painFadeObj);
        t.field("levelLoadFadeObj", &RangePlayer::levelLoadFadeObj);
        t.field("healthHud", &RangePlayer::healthHud);
        t.field("useReach", &RangePlayer::useReach);
    }
    float hitPoints = 100;
    float maximumHitPoints = 100;
    float hunger = 35, thirst = 50;
    host::Ref<host::GameObject> painFadeObj, levelLoadFadeObj, healthHud;
    float useReach = 2.6f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void ApplyDamage(float damage) override;
    void HealPlayer(float amount) override;
    void UpdateHunger(float amount) override { hunger = std::max(0.0f, hunger + amount); }
    void UpdateThirst(float amount) override { thirst = std::max(0.0f, thirst + amount); }
    float currentHunger() const override { return hunger; }
    float currentThirst() const override { return thirst; }

private:
    void showHealth();
    bool useWasHeld_ = false;
    bool overItem_ = false;
    float respawnAt_ = -1;
};

} // namespace sandbox
