/*
 * Heals the player, plays the optional sound at the kit's place and destroys its object; when no
 * player is found, the kit stays unused.
 */
#include "host/kits/fps/health_pickup.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_player_lookup.h"

namespace host {

void HealthPickup::PickUpItem() {
    auto player = findFpsPlayerTarget();
    if (!player) return;
    player->HealPlayer(healthToAdd);
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.8f);
    Destroy(Ref<GameObject>(&gameObject()));
}

} // namespace host
