#pragma once
namespace host {
class TypeRegistry;
}

namespace game {
// The ad manager, its scene configuration and network E's banner view.
void registerAdsTypes(host::TypeRegistry& registry);
} // namespace game
