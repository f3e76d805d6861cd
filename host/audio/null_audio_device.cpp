/*
 * Turns elapsed seconds into mixed audio on the calling thread, in blocks of at most 1024 frames,
 * and keeps the samples and their overall peak.
 */
#include <algorithm>

#include "host/audio/audio_device.h"

namespace host {

NullAudioDevice::NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {
    lastOutput_.reserve(size_t(AudioMixer::sampleRate) * AudioMixer::outputChannels / 2);
}

void NullAudioDevice::advance(double seconds) {
    // The fraction of a frame is carried over: steps of 1/256 s owe 187.5 frames, giving 187, then
    // 188.
    owed_ += std::max(0.0, seconds) * AudioMixer::sampleRate;
    int frames = int(owed_);
    owed_ -= frames;
    lastOutput_.resize(size_t(frames) * AudioMixer::outputChannels);
    constexpr int block = 1024;
    peak_ = 0;
    mixer_.render(nullptr, 0); // apply commands even on a frame too short to mix anything
    for (int done = 0; done < frames; done += block) {
        int n = std::min(block, frames - done);
        mixer_.render(lastOutput_.data() + size_t(done) * AudioMixer::outputChannels, n);
        peak_ = std::max(peak_, mixer_.lastPeak());
    }
}

} // namespace host
