/*
 * Copies WeaponBehavior's shared counters each frame into the Text that Start looked up; with no
 * Text, Update does nothing.
 */
#include "fps/hud/ammos.h"

#include <fmt/format.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/kits/fps/weapon_behavior.h"

namespace game {

// 7 and 42 read "7/42".
std::string ammos::reading(bool show, int inMagazine, int spare) {
    return show ? fmt::format("{}/{}", inMagazine, spare) : std::string();
}

void ammos::Start() {
    text_ = GetComponent<host::Text>();
    if (!text_) host::log::warnf("ammos on \"{}\": no Text on the object", gameObject().name);
}

void ammos::Update() {
    using W = host::WeaponBehavior;
    if (text_) text_->text = reading(W::show, W::bultsleft, W::ammoleft);
}

} // namespace game
