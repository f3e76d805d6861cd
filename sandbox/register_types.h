#pragma once
namespace host {
class TypeRegistry;
}

namespace sandbox {
// Registers the playground's own behaviours.
void registerTypes(host::TypeRegistry& registry);
} // namespace sandbox
