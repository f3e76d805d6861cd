/*
 * Sets the Slider that Start found to the player's shown health each frame: 75 hit points put it
 * at 0.75.
 */
#include "fps/hud/health.h"

#include "fps/fps_player.h"
#include "host/core/log.h"

namespace game {

void health::Start() {
    slider_ = GetComponent<host::Slider>();
    if (!slider_)
        host::log::warnf("health on \"{}\": no Slider on the object; the bar shows nothing",
                         gameObject().name);
}

void health::Update() {
    if (slider_) slider_->setValue(fill(FPSPlayer::healthS));
}

} // namespace game
