#include "host/kits/fps/hud_text.h"

#include <cmath>

#include <fmt/format.h>

#include "host/core/game_object.h"
#include "host/gui/screen_elements.h"

namespace host {

void HudText::Start() {
    if (Ref<GUIText> t = GetComponent<GUIText>()) t->color = textColor;
}

std::string HudText::text() const {
    float v = showing == "hunger" ? hungerGui : showing == "thirst" ? thirstGui : healthGui;
    // Ties to even, as the player rounds: 12.5 shows 12, and -0.4 shows 0, never "-0".
    float r = std::nearbyint(v);
    if (r == 0) r = 0;
    return prefix + fmt::format("{}", int(r));
}

void HudText::LateUpdate() {
    if (Ref<GUIText> t = GetComponent<GUIText>()) t->text = text();
}

} // namespace host
