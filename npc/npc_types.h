#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The NPC behaviours of the first-person levels: the soldier AI, the waypoint graph, the patrol
// walker and the clip names the soldiers play by.
void registerNpcTypes(host::TypeRegistry& registry);

} // namespace game
