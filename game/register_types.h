#pragma once
namespace game {
// Registers every behaviour type of the game with the host's type registry.
void registerTypes();
} // namespace game
