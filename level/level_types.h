#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The level-scripting behaviours: mission set-up and the props of the first-person levels.
void registerLevelTypes(host::TypeRegistry& registry);

} // namespace game
