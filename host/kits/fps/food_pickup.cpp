/*
 * Clears the player's hunger through the player interface, heals if set to, then plays a sound and
 * removes the item. Without a player the item stays.
 */
#include "host/kits/fps/food_pickup.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_player_lookup.h"

namespace host {

void FoodPickup::PickUpItem() {
    auto player = findFpsPlayerTarget();
    if (!player) return;
    // Passes the negated current amount: a hunger of 35 sends -35.
    player->UpdateHunger(-player->currentHunger());
    if (healthToAdd != 0) player->HealPlayer(healthToAdd);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.8f);
    Destroy(Ref<GameObject>(&gameObject()));
}

} // namespace host
