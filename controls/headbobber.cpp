/*
 * Update changes only the local height, between 1.8 and 2.2 by default, and wraps the phase after
 * a full turn.
 */
#include "controls/headbobber.h"

#include <cmath>

namespace game {

void Headbobber::Update() {
    const float wave = std::sin(timer);
    timer += bobbingSpeed;
    constexpr float fullTurn = 6.2831855f;
    if (timer > fullTurn) timer -= fullTurn;
    host::Vector3 p = transform().localPosition();
    transform().setLocalPosition({p.x, midpoint + wave * bobbingAmount, p.z});
}

} // namespace game
