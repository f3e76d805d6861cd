#include "fps/fps_player.h"

namespace game {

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
    t.method("ApplyDamage", &FPSPlayer::ApplyDamage);
    t.method("HealPlayer", &FPSPlayer::HealPlayer);
    t.method("UpdateHunger", &FPSPlayer::UpdateHunger);
    t.method("UpdateThirst", &FPSPlayer::UpdateThirst);
    t.method("Die", &FPSPlayer::Die);
}

void FPSPlayer::Start() { setUpVitals(); }

void FPSPlayer::Update() { tickVitals(); }

} // namespace game
