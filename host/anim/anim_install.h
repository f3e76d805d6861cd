#pragma once
// The animation module's entry points for the app: component types, asset kinds, the module.
namespace host {

class World;

// Registers Animation and Animator and the asset kinds "clip" (content/clips) and "animator"
// (content/animators). Idempotent.
void registerAnimTypes();
// Adds the animation module to a World (it is also made on first use by any player).
void installAnim(World& world);

} // namespace host
