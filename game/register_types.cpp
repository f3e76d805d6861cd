#include "game/register_types.h"

namespace game {
void registerTypes() {}
} // namespace game
