#pragma once
// The first-person kit's entry points for the app: its component types and the reset of the
// flags it shares with the game.
namespace host {

class World;

// Every component of the kit, and the reset of FpsShared for each new World; idempotent.
void registerFpsTypes();
void installFps(World& world);

} // namespace host
