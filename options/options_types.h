#pragma once
namespace host {
class TypeRegistry;
}

namespace game {

// The options screen.
void registerOptionsTypes(host::TypeRegistry& registry);

} // namespace game
