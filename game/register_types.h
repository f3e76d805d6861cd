#pragma once
namespace host {
class TypeRegistry;
}

namespace game {
// Registers every behaviour type of the game with the host's type registry.
void registerTypes(host::TypeRegistry& registry);
} // namespace game
