#pragma once
// Clips made in code for the audio tests.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"

namespace audiotest {

// A mono sine at `hz` and `amplitude` lasting `seconds` at `rate` frames per second.
inline std::shared_ptr<host::AudioClip> sine(std::string name, double seconds, double hz = 440,
                                             float amplitude = 0.5f, int rate = 48000) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return host::AudioClip::Create(std::move(name), std::move(s), 1, rate);
}

// A mono clip holding one value throughout (easy to reason about after gains).
inline std::shared_ptr<host::AudioClip> constant(std::string name, double seconds, float value,
                                                 int rate = 48000) {
    return host::AudioClip::Create(std::move(name), std::vector<float>(size_t(seconds * rate), value), 1,
                                   rate);
}

} // namespace audiotest
