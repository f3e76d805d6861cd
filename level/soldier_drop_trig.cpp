/*
 * The jump runs as two chained sequences: the trigger starts the first, and that starts the second
 * once the parachute shows, so the helicopter is hidden about 2.93 + 4 = 6.93 s after the entry.
 */
#include "level/soldier_drop_trig.h"

#include "host/audio/audio_listener.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "level/scene_switches.h"

namespace game {

void soldier_Drop_trig::OnTriggerEnter(host::Collider&) {
    level::hide(Instructions);
    if (auto source = GetComponent<host::AudioSource>()) source->setEnabled(true);
    StartCoroutine(StartPara());
    level::enableAnimator(soldierJmp);
}

host::Sequence soldier_Drop_trig::StartPara() {
    co_await host::WaitForSeconds{kParachuteDelay};
    // Ears and rotor are looked up separately, so a helicopter with only one still has that one
    // handled.
    if (Heli) {
        if (auto ears = Heli->GetComponentInChildren<host::AudioListener>()) ears->setEnabled(false);
        if (auto rotor = Heli->GetComponent<host::AudioSource>()) rotor->volume = kHeliVolumeAfterJump;
    }
    level::show(para);
    host::log::info("Heli Triggered");
    StartCoroutine(heliGhaib());
}

host::Sequence soldier_Drop_trig::heliGhaib() {
    co_await host::WaitForSeconds{kHeliLeaveDelay};
    level::hide(Heli);
}

} // namespace game
