#pragma once
// Widens a soldier's senses: how far he sees (attackRange), hears (listenRange) and fires from
// (shootRange) all become `range`.
#include "host/core/component.h"
#include "host/core/game_object.h"

namespace game::level {

// An object without the soldier's mind is logged, naming the `caller`, and left alone.
void alertSoldier(host::GameObject& soldier, float range, const host::Component& caller);

} // namespace game::level
