/*
 * Scales the turn by frame time but the slowdown by frame count: from 4000, a single spinner stops
 * after 80 frames, about 1.3 s at 60 frames per second.
 */
#include "enemies/air/heli_wing.h"

#include "host/core/time.h"

namespace game {

namespace {
constexpr float spinDownPerFrame = 50;
} // namespace

void HeliWing::Update() {
    const float turn = wingsSpeed * host::Time::deltaTime();
    transform().Rotate({0, reverse ? -turn : turn, 0});
    wingsSpeed -= spinDownPerFrame;
    if (!(wingsSpeed > 0)) wingsSpeed = 0;
}

} // namespace game
