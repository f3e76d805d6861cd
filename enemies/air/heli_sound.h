#pragma once
// Radio messages and engine sounds of the helicopters: one-shots on the behaviour's own source.
#include <memory>

#include "host/audio/audio_source.h"
#include "host/core/component.h"

namespace game::air {

// Plays `clip` once on the audio source of `owner`'s object; nothing when either is missing.
inline void playOnOwnSource(const host::Component& owner, const std::shared_ptr<host::AudioClip>& clip,
                            float volumeScale) {
    if (!clip) return;
    if (auto source = owner.GetComponent<host::AudioSource>()) source->PlayOneShot(clip, volumeScale);
}

} // namespace game::air
