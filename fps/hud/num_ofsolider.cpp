/*
 * Shows the caption followed by FPSPlayer::SoldNums, rebuilt each frame: a caption of "Left: " and
 * a count of 4 give "Left: 4".
 */
#include "fps/hud/num_ofsolider.h"

#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/log.h"

namespace game {

void numOfsolider::Start() {
    numOfenemies_ = caption;
    text_ = GetComponent<host::Text>();
    if (!text_) host::log::warnf("numOfsolider on \"{}\": no Text on the object", gameObject().name);
}

void numOfsolider::Update() {
    if (text_) text_->text = numOfenemies_ + std::to_string(FPSPlayer::SoldNums);
}

} // namespace game
