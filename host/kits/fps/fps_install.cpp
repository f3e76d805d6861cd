/*
 * Adds the kit's component types to the type registry and hooks the flags shared with the game
 * into the reset done for each new World.
 */
#include "host/kits/fps/fps_install.h"

#include "host/core/type_registry.h"
#include "host/kits/fps/activated_toggle.h"
#include "host/kits/fps/ammo_pickup.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/damage_zone.h"
#include "host/kits/fps/drink_pickup.h"
#include "host/kits/fps/explosive.h"
#include "host/kits/fps/food_pickup.h"
#include "host/kits/fps/footsteps.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/health_pickup.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/npc_attack.h"
#include "host/kits/fps/pain_fade.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/tracer_flight.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/kits/fps/weapon_pickup.h"
#include "host/kits/fps/world_recenter.h"

namespace host {

void registerFpsTypes() {
    auto& r = TypeRegistry::instance();
    // The initialiser of a function-local static runs only on the first call, so later calls do
    // not add the reset hook again. The lambda returns a bool just to give the static a value.
    static bool once = [&] {
        // Every new World puts the flags shared with the game back to their launch values.
        r.addStaticReset([] {
            // These values repeat the initialisers in FpsShared. A flag added there needs a line
            // here too, or its value carries over from one World to the next.
            FpsShared::gamePaused = false;
            FpsShared::SoldNums = 0;
        });
        return true;
    }();
    (void)once;
    // Unlike the hook, these lines run on every call, so calling this function again relies on add
    // accepting a type it already holds.
    r.add<FPSWalker>();
    r.add<SmoothMouseLook>();
    r.add<Ironsights>();
    r.add<WeaponBehavior>();
    r.add<PlayerWeapons>();
    r.add<WeaponEffects>();
    r.add<TracerFlight>();
    r.add<CharacterDamage>();
    r.add<NPCAttack>();
    r.add<WeaponPickup>();
    r.add<AmmoPickup>();
    r.add<HealthPickup>();
    r.add<ActivatedToggle>();
    r.add<FoodPickup>();
    r.add<DrinkPickup>();
    r.add<HudText>();
    r.add<PainFade>();
    r.add<LevelLoadFade>();
    r.add<Footsteps>();
    r.add<WorldRecenter>();
    r.add<DamageZone>();
    r.add<Explosive>();
}

// The World goes unused because registration belongs to the single registry instance.
void installFps(World&) { registerFpsTypes(); }

} // namespace host
