#pragma once
namespace host {
class TypeRegistry;
}

namespace game {
// The splash, the campaign menus, the first-person menus and the text and fade effects.
void registerMenusTypes(host::TypeRegistry& registry);
} // namespace game
