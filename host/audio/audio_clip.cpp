/*
 * Turns float samples into 16-bit steps with one scale for the whole clip, and pads the end for
 * the mixer. Create does the scaling and hands over to FromSteps, which also takes ready-made
 * steps, so both ways end with the same checks and padding.
 */
#include "host/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace host {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& interleaved,
                                             int channels, int frequency) {
    const size_t ch = size_t(std::max(1, channels));
    // Drops an incomplete last frame: 7 stereo values become 6.
    const size_t values = interleaved.size() / ch * ch;
    float peak = 0;
    for (size_t i = 0; i < values; ++i)
        if (std::isfinite(interleaved[i])) peak = std::max(peak, std::fabs(interleaved[i]));
    // The loudest sample is the full step: a quiet sound keeps as fine steps as a loud one.
    const float scale = peak > 0 ? peak / float(kFullStep) : 1.0f / float(kFullStep);
    std::vector<int16_t> steps;
    // Leaves room for the padding, so FromSteps can append it without reallocating.
    steps.reserve(values + guardFrames * ch);
    steps.resize(values);
    for (size_t i = 0; i < values; ++i) {
        // A peak of 0.5 becomes step 32767, and a NaN or infinite sample becomes silence.
        const float v = std::isfinite(interleaved[i]) ? interleaved[i] / scale : 0.0f;
        steps[i] = int16_t(std::lround(std::clamp(v, -float(kFullStep), float(kFullStep))));
    }
    return FromSteps(std::move(name), std::move(steps), scale, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSteps(std::string name, std::vector<int16_t> steps, float scale,
                                                int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = std::max(1, channels);
    clip->frequency = std::max(1, frequency);
    clip->scale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0f / kFullStep;
    size_t ch = size_t(clip->channels);
    steps.resize(steps.size() / ch * ch);
    clip->samples = int(steps.size() / ch);
    clip->length = float(double(clip->samples) / clip->frequency);
    size_t real = steps.size();
    steps.resize(real + guardFrames * ch, 0);
    // The modulo covers clips shorter than the padding: a single mono frame is repeated twice. An
    // empty clip keeps its zeros.
    if (real > 0)
        for (size_t i = 0; i < guardFrames * ch; ++i)
            steps[real + i] = steps[i % real];
    clip->data_ = std::move(steps);
    return clip;
}

} // namespace host
