/*
 * Helpers for menu scenes that tolerate gaps: an unset panel or music source is skipped silently,
 * while an absent ad manager is logged and handed back as nullptr.
 */
#include "menus/scene_menu.h"

#include "ads/ads_manager.h"
#include "host/core/log.h"
#include "menus/sound_switches.h"

namespace game::scene_menu {

void show(const host::Ref<host::GameObject>& panel, bool on) {
    if (auto* go = panel.get()) go->SetActive(on);
}

void setMusic(const host::Ref<host::AudioSource>& music, bool on) {
    auto* source = music.get();
    if (!source) return;
    source->setEnabled(on);
}

void followMusic(const host::Ref<host::AudioSource>& music) {
    setMusic(music, !sound_switches::isOff(sound_switches::musicKey));
}

AdsManager* ads(const char* caller) {
    host::Ref<AdsManager> m = AdsManager::Instance();
    if (!m) host::log::warnf("{}: no AdsManager in the loaded scenes; no ad is shown", caller);
    // Callers must test for nullptr before asking for an ad; the warning alone stops nothing.
    return m.get();
}

} // namespace game::scene_menu
