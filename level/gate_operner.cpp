/*
 * Decides on the first counted entry whether the gate opens, then plays the gate's animation and
 * this object's sound, each only if present.
 */
#include "level/gate_operner.h"

#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/physics/collider.h"
#include "host/scene/scene_list.h"

namespace game {

void gateOperner::Reflect(host::TypeBuilder<gateOperner>& t) {
    t.field("gate", &gateOperner::gate);
    t.field("doorOpenClose", &gateOperner::doorOpenClose);
}

void gateOperner::OnTriggerEnter(host::Collider& other) {
    if (host::SceneManager::GetActiveScene().buildIndex != kGateSceneIndex) return;
    // Counting comes before the tag check, so a rejected visitor uses up the only chance: a crate
    // makes it 1 and returns, then the player makes it 2 and returns.
    ++a;
    if (a != 1) return;
    if (!other.CompareTag("Player") && !other.CompareTag("NPCs")) return;
    if (gate)
        if (auto player = gate->GetComponent<host::Animation>()) player->Play();
    if (doorOpenClose)
        if (auto source = GetComponent<host::AudioSource>())
            source->PlayOneShot(doorOpenClose, kDoorSoundVolume);
    host::log::info("door Opened");
}

} // namespace game
