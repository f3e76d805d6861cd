/*
 * Registers OptionsScreen with the host's type registry, so it is known there.
 */
#include "options/options_types.h"

#include "host/core/type_registry.h"
#include "options/options_screen.h"

namespace game {

void registerOptionsTypes(host::TypeRegistry& registry) { registry.add<options::OptionsScreen>(); }

} // namespace game
