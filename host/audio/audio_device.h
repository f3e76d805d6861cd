#pragma once
// Where the mixer's output goes. The SDL device pulls blocks from SDL's audio thread; the null
// device (headless runs, tests) mixes on the game thread, one frame's worth of samples at a
// time, so that playback advances exactly as it would be heard and can be measured.
#include <memory>
#include <vector>

#include "host/audio/audio_mixer.h"

namespace host {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once per game frame with the real seconds the frame stood for.
    virtual void advance(double) {}
    // Largest absolute output sample of the last frame (null) or the last block (SDL).
    virtual float outputPeak() const = 0;
    virtual const char* describe() const = 0;
};

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer);
    void advance(double seconds) override;
    float outputPeak() const override { return peak_; }
    const char* describe() const override { return "null audio device"; }
    // The last frame's mixed output, interleaved stereo (for tests).
    const std::vector<float>& lastOutput() const { return lastOutput_; }

private:
    AudioMixer& mixer_;
    double owed_ = 0; // output frames due but not mixed yet (fractions carry over)
    float peak_ = 0;
    std::vector<float> lastOutput_;
};

// Opens the default SDL audio output (48 kHz float stereo); nullptr after one log line when
// there is none.
std::unique_ptr<AudioDevice> openSdlAudioDevice(AudioMixer& mixer);

} // namespace host
