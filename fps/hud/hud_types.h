#pragma once
namespace host {
class TypeRegistry;
}

namespace game {
// The first-person HUD's small behaviours.
void registerFpsHudTypes(host::TypeRegistry& registry);
} // namespace game
