#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The level-scripting behaviours: mission set-up.
void registerLevelTypes(host::TypeRegistry& registry);

} // namespace game
