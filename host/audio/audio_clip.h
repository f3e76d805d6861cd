#pragma once
// A sound as the game sees it: samples interleaved by channel, loaded from a WAV file or rendered
// from a recipe under content/sounds/. They are kept as 16-bit steps of a scale fitted to the
// sound's loudest sample: half the memory of floats, and for a sound within full scale a step is
// no bigger than one of the 16-bit output's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class AudioClip {
public:
    static constexpr const char* assetKind = "sound";
    // Frames of padding after the last real frame (a copy of the first frames) so that the
    // mixer's interpolation may read one frame past any position without a bounds check.
    static constexpr int guardFrames = 2;

    std::string name;
    float length = 0;  // seconds
    int samples = 0;   // frames per channel
    int frequency = 0; // frames per second
    int channels = 1;

    // samples × channels steps followed by guardFrames × channels of padding; a sample's value
    // is its step times scale().
    const std::vector<int16_t>& data() const { return data_; }
    float scale() const { return scale_; }
    float sample(int frame, int channel) const {
        return float(data_[size_t(frame) * size_t(channels) + size_t(channel)]) * scale_;
    }

    // Takes interleaved frames (any count of whole frames) and adds the guard padding.
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& interleaved,
                                             int channels, int frequency);
    // The same from steps already made (a kept sound): `steps` holds whole frames.
    static std::shared_ptr<AudioClip> FromSteps(std::string name, std::vector<int16_t> steps, float scale,
                                                int channels, int frequency);

    // The steps' largest magnitude.
    static constexpr int kFullStep = 32767;

private:
    std::vector<int16_t> data_;
    float scale_ = 1.0f / kFullStep;
};

} // namespace host
