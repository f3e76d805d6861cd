// Mixing cost: 32 voices for one second of 48 kHz stereo, in 512-frame blocks as the SDL
// callback asks for them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_mixer.h"

namespace {

constexpr int voices = 32;
constexpr int block = 512;

// The fixed seed gives the same samples on every run. The top 24 bits of x, divided by 2^24 and
// shifted by a half, lie from -0.5 up to but not including 0.5.
std::shared_ptr<host::AudioClip> noiseClip(int rate, double seconds, int channels) {
    std::vector<float> s(size_t(rate * seconds) * size_t(channels));
    uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = float(x >> 8) / float(1 << 24) - 0.5f;
    }
    return host::AudioClip::Create("noise", std::move(s), channels, rate);
}

// resampled: every voice plays a 44.1 kHz clip at a pitch off 1, so every sample is interpolated.
void mixOneSecond(benchmark::State& state, bool resampled, int channels) {
    auto mixer = std::make_unique<host::AudioMixer>();
    auto clip = noiseClip(resampled ? 44100 : 48000, 1.5, channels);
    std::vector<float> out(block * 2);
    for (int v = 0; v < voices; ++v) {
        host::MixCommand c;
        c.type = host::MixCommand::Start;
        c.voice = uint16_t(v);
        // The command carries a bare pointer into the clip's samples, so clip has to stay alive
        // through every render below.
        c.data = clip->data().data();
        c.scale = clip->scale();
        c.frames = uint32_t(clip->samples);
        c.channels = uint16_t(channels);
        // The mixer keeps its voices from one iteration to the next, so without looping the
        // 1.5-second clip would run out in the second one.
        c.loop = true;
        // Steps run from 0.735 for voice 0 to about 1.305 for voice 31. Voice 10, at pitch 1.0,
        // still steps 0.91875.
        c.step = resampled ? 44100.0 / 48000.0 * (0.8 + 0.02 * v) : 1.0;
        c.gainLeft = 0.02f;
        c.gainRight = 0.03f;
        mixer->send(c);
    }
    for (auto _ : state) {
        // 48000 is not a multiple of 512, so 94 blocks are rendered, 48128 frames in all.
        for (int done = 0; done < host::AudioMixer::sampleRate; done += block) {
            // the game thread's per-frame gain updates, about one per voice every 16 blocks
            if (done % (block * 16) == 0)
                for (int v = 0; v < voices; ++v) {
                    host::MixCommand u;
                    u.voice = uint16_t(v);
                    u.loop = true;
                    u.step = resampled ? 44100.0 / 48000.0 * (0.8 + 0.02 * v) : 1.0;
                    // Updates fall at multiples of 8192 frames, where done % 7 runs 0, 2, 4, 6, 1,
                    // 3, so the left gain changes each time.
                    u.gainLeft = 0.02f + 0.0001f * float(done % 7);
                    u.gainRight = 0.03f;
                    mixer->send(u);
                }
            mixer->render(out.data(), block);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = voices;
}

// Step 1 on a mono clip is the baseline for the two resampled runs.
void BM_Mix32VoicesOneSecond_Unit(benchmark::State& s) { mixOneSecond(s, false, 1); }
void BM_Mix32VoicesOneSecond_Resampled(benchmark::State& s) { mixOneSecond(s, true, 1); }
void BM_Mix32VoicesOneSecond_ResampledStereo(benchmark::State& s) { mixOneSecond(s, true, 2); }

BENCHMARK(BM_Mix32VoicesOneSecond_Unit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesOneSecond_Resampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32VoicesOneSecond_ResampledStereo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
