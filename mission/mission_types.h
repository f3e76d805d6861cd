#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The sniper mission behaviours (and, until the helicopters arrive, the two helicopter classes
// whose class-wide flags the mission controller uses).
void registerMissionTypes(host::TypeRegistry& registry);

} // namespace game
