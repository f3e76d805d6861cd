/*
 * Turns rotor parts, or the object itself, by one step per Update and keeps no angle of its own,
 * so each step builds on the transform's current rotation.
 */
#include "enemies/air/rotors.h"

#include "host/core/time.h"

namespace game {

namespace {
constexpr float tailRotorFlip = 180; // degrees per frame on y and z
constexpr float wobblePerFrame = 15; // degrees per frame on x and y
constexpr float backWingRate = 9000; // degrees per second
constexpr float mainWingOrbitRate = 20;

void rotateOwn(const host::Ref<host::GameObject>& part, host::Vector3 euler) {
    // An unset or emptied reference just skips the turn, so a model without that part runs on.
    if (auto* go = part.get()) go->transform().Rotate(euler);
}
} // namespace

void HeliMainWing::Update() { rotateOwn(topfan, {0, 0, wingsSpeed * host::Time::deltaTime()}); }

void HeliBackWingSpin::Update() {
    rotateOwn(backFan, {wingsSpeed * host::Time::deltaTime(), tailRotorFlip, tailRotorFlip});
}

void HeliWing1::Update() {
    rotateOwn(topfan, {wobblePerFrame, wobblePerFrame, wingsSpeed * host::Time::deltaTime()});
}

void backWingRotation::Update() { transform().Rotate({backWingRate * host::Time::deltaTime(), 0, 0}); }

void MainWing::Update() {
    // At 20 degrees per second a full circle takes 18 s.
    transform().RotateAround(host::Vector3::zero(), host::Vector3::up(),
                             mainWingOrbitRate * host::Time::deltaTime());
}

} // namespace game
