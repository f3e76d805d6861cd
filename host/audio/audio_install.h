#pragma once
// The audio module's entry points for the app: component types, the "sound" asset kind, and
// the module with its output device.
namespace host {

class World;

struct AudioOptions {
    bool device = true; // false: the null device (headless runs)
};

// AudioSource, AudioListener and the "sound" asset kind (content/sounds/NAME.wav, or the recipe
// content/sounds/NAME.json); idempotent.
void registerAudioTypes();
// The audio module, with the SDL audio output in windowed runs and the null device headless.
void installAudio(World& world, const AudioOptions& options);

} // namespace host
