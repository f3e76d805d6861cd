/*
 * Null-tolerant switches shared by the level scripts: a missing component is passed over as
 * quietly as an unwired object. Showing and hiding act on the whole object, the other two on one
 * component only.
 */
#include "level/scene_switches.h"

#include "host/anim/animator.h"
#include "host/audio/audio_listener.h"

namespace game::level {

void show(const host::Ref<host::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void enableListener(const host::Ref<host::GameObject>& object, bool on) {
    if (!object) return;
    if (auto listener = object->GetComponent<host::AudioListener>()) listener->setEnabled(on);
}

void enableAnimator(const host::Ref<host::GameObject>& object, bool on) {
    if (!object) return;
    if (auto animator = object->GetComponent<host::Animator>()) animator->setEnabled(on);
}

} // namespace game::level
