#pragma once
// Wiring of the physics module into the host.
namespace host {

class World;

// Registers the collider, body and controller types (idempotent).
void registerPhysicsTypes();
// Adds the physics module to a World for a real run, with the game's content/physics.json.
// Install it after the input module: it reads this frame's pointer events in its input step.
void installPhysics(World& world);

} // namespace host
