#pragma once
// The small steps the level scripts are made of: showing and hiding a wired scene object and
// switching one of its components on or off. An unwired reference is passed over, as scenes
// leave out what they do not use.
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace game::level {

// Activates or deactivates the object.
void show(const host::Ref<host::GameObject>& object, bool shown = true);
inline void hide(const host::Ref<host::GameObject>& object) { show(object, false); }

// Enables or disables the object's audio listener (the main camera's ears).
void enableListener(const host::Ref<host::GameObject>& object, bool on = true);

// Enables or disables the object's state-machine animator.
void enableAnimator(const host::Ref<host::GameObject>& object, bool on = true);

} // namespace game::level
