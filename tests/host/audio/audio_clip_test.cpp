// Sounds are kept as 16-bit steps of a scale fitted to their loudest sample: every sample comes
// back within half a step, quiet sounds keep fine steps, and loud ones are not clipped.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"

namespace {

using host::AudioClip;

struct ClipCase {
    const char* name;
    std::vector<float> samples;
    int channels;
    float largestStep; // no step may be bigger
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

std::vector<float> sine(int n, float amplitude, int channels = 1) {
    std::vector<float> v(size_t(n * channels));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            v[size_t(i * channels + c)] =
                amplitude * std::sin(0.05f * float(i) + float(c)) * (c ? -1.0f : 1.0f);
    return v;
}

class Steps : public testing::TestWithParam<ClipCase> {};

TEST_P(Steps, GiveBackEverySampleWithinHalfAStep) {
    const ClipCase& c = GetParam();
    auto clip = AudioClip::Create("c", c.samples, c.channels, 48000);
    ASSERT_EQ(clip->samples * clip->channels, int(c.samples.size()));
    EXPECT_LE(clip->scale(), c.largestStep);
    for (int i = 0; i < clip->samples; ++i)
        for (int ch = 0; ch < clip->channels; ++ch) {
            const float want = c.samples[size_t(i * c.channels + ch)];
            // Half a step, and a little for the float product.
            ASSERT_NEAR(clip->sample(i, ch), std::isfinite(want) ? want : 0.0f, clip->scale() * 0.505f)
                << "frame " << i << " channel " << ch;
        }
    // The guard frames repeat the first frames, for the mixer's interpolation.
    for (int g = 0; g < AudioClip::guardFrames * clip->channels; ++g)
        EXPECT_EQ(clip->data()[size_t(clip->samples * clip->channels + g)], clip->data()[size_t(g)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Steps,
    testing::Values(ClipCase{"FullScale", sine(500, 1.0f), 1, 1.0f / 32767},
                    // A step of a quiet sound is a hundredth of a full-scale one.
                    ClipCase{"Quiet", sine(500, 0.01f), 1, 0.01f / 32767 * 1.0001f},
                    // Louder than full scale (a mix's headroom): scaled, not clipped.
                    ClipCase{"LouderThanFullScale", sine(500, 2.5f), 1, 2.5f / 32767 * 1.0001f},
                    ClipCase{"StereoKeepsItsChannels", sine(300, 0.7f, 2), 2, 0.7f / 32767 * 1.0001f},
                    ClipCase{"Silence", std::vector<float>(64, 0.0f), 1, 1.0f / 32767},
                    // A sample that is not a number is heard as silence and spoils no other.
                    ClipCase{"NotANumberIsSilent", {0.5f, NAN, -0.25f, INFINITY}, 1, 0.5f / 32767 * 1.0001f}),
    [](const testing::TestParamInfo<ClipCase>& i) { return std::string(i.param.name); });

// Kept steps (a sound read from the cache) make the same clip as the samples they came from.
TEST(Steps, KeptStepsMakeTheSameClip) {
    auto made = AudioClip::Create("c", sine(200, 0.3f, 2), 2, 22050);
    std::vector<int16_t> kept(made->data().begin(), made->data().begin() + made->samples * made->channels);
    auto again = AudioClip::FromSteps("c", kept, made->scale(), 2, 22050);
    EXPECT_EQ(again->data(), made->data());
    EXPECT_EQ(again->scale(), made->scale());
    EXPECT_EQ(again->samples, made->samples);
    EXPECT_FLOAT_EQ(again->length, made->length);
}

} // namespace
