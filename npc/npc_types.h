#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The NPC behaviours of the first-person levels: the soldier AI, the waypoint graph and the patrol
// walker.
void registerNpcTypes(host::TypeRegistry& registry);

} // namespace game
