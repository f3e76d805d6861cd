#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The aiming and touch-control behaviours.
void registerControlsTypes(host::TypeRegistry& registry);

} // namespace game
