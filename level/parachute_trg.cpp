/*
 * The landing and the skip share one hand-over and add their own steps around it. Each step sets a
 * fixed on or off state rather than toggling, so a landing after a skip repeats the switches and
 * adds the radar.
 */
#include "level/parachute_trg.h"

#include "host/physics/collider.h"
#include "level/scene_switches.h"

namespace game {

namespace {
constexpr const char* kParachuteTag = "parachute";
}

void PARACHUTEtRG::Start() { level::hide(fullG); }

void PARACHUTEtRG::OnTriggerEnter(host::Collider& other) {
    if (!other.CompareTag(kParachuteTag)) return;
    level::show(radar);
    handOver();
    level::show(fullG);
}

void PARACHUTEtRG::parachuteSkip() {
    handOver();
    level::hide(Heli);
    level::hide(Instructions);
    level::show(fullG);
}

void PARACHUTEtRG::handOver() {
    level::hide(parachut);
    level::show(tools);
    level::hide(tapBtn);
    level::hide(water);
    level::show(paraKhali);
    level::enableListener(MainCamAudListnr);
}

} // namespace game
