/*
 * Steps a local copy of the position and writes it back.
 */
#include "geometry/move.h"

#include "host/core/transform.h"

namespace game {

void move::Update() {
    host::Vector3 p = transform().position();
    p.z += 1;
    transform().setPosition(p);
}

} // namespace game
