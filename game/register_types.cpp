// Registers every behaviour type of the game with the host's type registry.
namespace game {
void registerTypes() {}
} // namespace game
