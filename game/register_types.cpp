#include "game/register_types.h"

namespace game {
void registerTypes(host::TypeRegistry&) {}
} // namespace game
