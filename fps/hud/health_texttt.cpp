/*
 * Writes FPSPlayer::healthS into the Text on the same object each frame and tints it by the health
 * left; without a Text, Update does nothing.
 */
#include "fps/hud/health_texttt.h"

#include <fmt/format.h>

#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/log.h"

namespace game {

namespace {
constexpr float kHealthyFrom = 80, kHurtFrom = 60, kWoundedFrom = 40; // hit points
constexpr host::Color kHealthy{0, 1, 0, 1}, kHurt{0, 0, 1, 1}, kWounded{1, 235 / 255.0f, 4 / 255.0f, 1},
    kCritical{1, 0, 0, 1};
} // namespace

std::string healthTexttt::figure(float shownHealth) { return fmt::format("{}", shownHealth); }

// Tested from the top down with each limit included, so 60 is blue, 59 yellow and 39 red.
host::Color healthTexttt::colour(float h) {
    if (h >= kHealthyFrom) return kHealthy;
    if (h >= kHurtFrom) return kHurt;
    if (h >= kWoundedFrom) return kWounded;
    return kCritical;
}

void healthTexttt::Start() {
    text_ = GetComponent<host::Text>();
    if (!text_) host::log::warnf("healthTexttt on \"{}\": no Text on the object", gameObject().name);
}

void healthTexttt::Update() {
    if (!text_) return;
    text_->text = figure(FPSPlayer::healthS);
    text_->color = colour(FPSPlayer::healthS);
}

} // namespace game
