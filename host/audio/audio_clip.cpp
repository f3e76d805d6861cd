#include "host/audio/audio_clip.h"

#include <algorithm>

namespace host {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = std::max(1, channels);
    clip->frequency = std::max(1, frequency);
    size_t ch = size_t(clip->channels);
    interleaved.resize(interleaved.size() / ch * ch);
    clip->samples = int(interleaved.size() / ch);
    clip->length = float(double(clip->samples) / clip->frequency);
    size_t real = interleaved.size();
    interleaved.resize(real + guardFrames * ch, 0.0f);
    if (real > 0)
        for (size_t i = 0; i < guardFrames * ch; ++i)
            interleaved[real + i] = interleaved[i % real];
    clip->data_ = std::move(interleaved);
    return clip;
}

} // namespace host
