/*
 * Moves the object along a circle about a world point, scaling each step by frame time, so at 25
 * degrees per second a full circle takes 14.4 s at any frame rate.
 */
#include "enemies/air/heli_rotation.h"

#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/storage/player_prefs.h"

namespace game {

namespace {
constexpr float orbitRate = 25; // degrees per second
} // namespace

void HeliRotation::Update() {
    if (host::PlayerPrefs::GetString("SoundOn") == "True")
        if (auto source = GetComponent<host::AudioSource>()) source->Play();
    transform().RotateAround(position, host::Vector3::down(), orbitRate * host::Time::deltaTime());
}

} // namespace game
