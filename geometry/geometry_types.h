#pragma once
namespace host {
class TypeRegistry;
}

namespace game {
// The road builder, the small scene utilities and the frame-rate window.
void registerGeometryTypes(host::TypeRegistry& registry);
} // namespace game
