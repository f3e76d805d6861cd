#pragma once
// A sound as the game sees it: float samples, interleaved by channel, loaded from a WAV file or
// rendered from a recipe under content/sounds/.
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

    // samples × channels values followed by guardFrames × channels of padding.
    const std::vector<float>& data() const { return data_; }
    float sample(int frame, int channel) const {
        return data_[size_t(frame) * size_t(channels) + size_t(channel)];
    }

    // Takes interleaved frames (any count of whole frames) and adds the guard padding.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);

private:
    std::vector<float> data_;
};

} // namespace host
