#include "npc/ai.h"

namespace game {

void AI::Reflect(host::TypeBuilder<AI>& t) {
    t.field("shootRange", &AI::shootRange);
    t.field("attackRange", &AI::attackRange);
    t.field("listenRange", &AI::listenRange);
}

} // namespace game
