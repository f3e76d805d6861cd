/*
 * Mixes the active voices into blocks of interleaved stereo. Other code steers the voices through
 * commands in a ring, and render applies the waiting ones before it mixes, so a change takes
 * effect at the start of a block. mixVoice splits a block at the clip's end or loop point, and
 * mixRun adds each stretch to the output. The peak and the counters are atomics, so they can be
 * read from another thread.
 */
#include "host/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// Adds n frames of a clip with `Channels` channels to stereo `out`, starting at `pos` and moving
// by `step`, with gains going linearly from (gl, gr) by (dl, dr) per frame. Returns the position
// after the last frame. Positions run in 32.32 fixed point inside the loop: an integer add and
// shift per frame instead of a float-to-integer conversion.
template <int Channels, bool Unit, bool Ramp>
double mixRun(const int16_t* __restrict d, double pos, double step, float* __restrict out, int n, float gl,
              float gr, float dl, float dr) {
    if constexpr (Unit) {
        // At normal speed from a whole position each output frame is one clip frame, so nothing is
        // interpolated. For mono, Channels - 1 is 0 and both sides read the same sample.
        const int16_t* __restrict s = d + size_t(pos) * Channels;
#pragma GCC unroll 4
        for (int i = 0; i < n; ++i) {
            float l = float(s[i * Channels]), r = float(s[i * Channels + Channels - 1]);
            float a = gl, b = gr;
            if constexpr (Ramp) a += dl * float(i), b += dr * float(i);
            out[2 * i] += l * a;
            out[2 * i + 1] += r * b;
        }
        return pos + n;
    } else {
        constexpr double one = 4294967296.0;
        // The upper 32 bits are the frame and the lower 32 the fraction. Position 1.5 gives frame
        // 1 and a lower half of 2^31, which is halved to 2^30 and scaled to 0.5.
        uint64_t fp = uint64_t(pos * one), fstep = uint64_t(step * one);
#pragma GCC unroll 4
        for (int i = 0; i < n; ++i) {
            const int16_t* s = d + size_t(fp >> 32) * Channels;
            // the fraction as a signed 31-bit value: one cheap conversion on every x86-64
            float f = float(int32_t(uint32_t(fp) >> 1)) * (1.0f / 2147483648.0f);
            // Reads the frame after the current one; at the last frame that is the clip's guard
            // padding. The difference is taken as int, so it cannot overflow 16 bits.
            float l = float(s[0]) + float(s[Channels] - s[0]) * f;
            float r = l;
            if constexpr (Channels == 2) r = float(s[1]) + float(s[3] - s[1]) * f;
            float a = gl, b = gr;
            if constexpr (Ramp) a += dl * float(i), b += dr * float(i);
            out[2 * i] += l * a;
            out[2 * i + 1] += r * b;
            fp += fstep;
        }
        return double(fp) / one;
    }
}

template <int Channels, bool Unit>
double mixRun(const int16_t* __restrict d, double pos, double step, float* __restrict out, int n, float gl,
              float gr, float dl, float dr) {
    // Steady gains are picked out once per run, which keeps the ramp arithmetic out of that inner
    // loop.
    if (dl == 0 && dr == 0) return mixRun<Channels, Unit, false>(d, pos, step, out, n, gl, gr, 0, 0);
    return mixRun<Channels, Unit, true>(d, pos, step, out, n, gl, gr, dl, dr);
}

} // namespace

void AudioMixer::apply(const MixCommand& c) {
    if (c.voice >= maxVoices) return;
    Voice& v = voices_[c.voice];
    switch (c.type) {
    case MixCommand::Start:
        // Clears what the last sound left in the voice, then falls through so that the loop,
        // pause, step and gains are set by the same code as an update.
        v = Voice{};
        v.data = c.data;
        v.scale = c.scale;
        v.frames = c.frames;
        v.channels = c.channels == 2 ? 2 : 1;
        v.active = c.data != nullptr && c.frames > 0;
        v.position = c.position;
        v.fresh = true;
        [[fallthrough]];
    case MixCommand::Update:
        v.loop = c.loop;
        v.paused = c.paused;
        // mixVoice divides by the step and relies on it to move forward, so zero and negative
        // steps become 1.
        v.step = c.step > 0 ? c.step : 1;
        v.targetLeft = c.gainLeft;
        v.targetRight = c.gainRight;
        break;
    case MixCommand::Seek:
        v.position = std::max(0.0, c.position);
        break;
    case MixCommand::Stop:
        v.active = false;
        v.data = nullptr;
        break;
    }
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames) {
    // A fresh voice begins at its target gains, so the attack of a sound is not faded in; later
    // changes are spread over a block to avoid clicks.
    float gl = v.fresh ? v.targetLeft : v.gainLeft;
    float gr = v.fresh ? v.targetRight : v.gainRight;
    v.fresh = false;
    float dl = (v.targetLeft - gl) / float(frames), dr = (v.targetRight - gr) / float(frames);
    // A voice that is silent for the whole block still moves its position, so it is in the right
    // place when it becomes audible.
    bool silent = gl == 0 && gr == 0 && v.targetLeft == 0 && v.targetRight == 0;
    const double end = double(v.frames);
    int done = 0;
    while (done < frames) {
        if (v.position >= end) {
            if (!v.loop) {
                v.active = false;
                break;
            }
            // Keeps the overshoot: in a loop of 100 frames, position 101.5 continues at 1.5.
            v.position = std::fmod(v.position, end);
        }
        int n = frames - done;
        double left = (end - v.position) / v.step;
        // Stops the run at the clip's end: from 98.5 of 100 at step 1, 1.5 frames are left, so 2
        // are mixed, at 98.5 and 99.5, and the position becomes 100.5.
        if (left < double(n)) n = std::max(1, int(std::ceil(left)));
        if (silent) {
            v.position += v.step * n;
        } else {
            bool unit = v.step == 1.0 && v.position == std::floor(v.position);
            float* o = out + 2 * done;
            // The gains carry the clip's step value, so that the runs mix its steps as they are.
            const float k = v.scale;
            // Starts from the gain reached after done frames, so the ramp goes on evenly across a
            // loop point.
            float g0l = (gl + dl * float(done)) * k, g0r = (gr + dr * float(done)) * k;
            if (v.channels == 2)
                v.position =
                    unit ? mixRun<2, true>(v.data, v.position, 1, o, n, g0l, g0r, dl * k, dr * k)
                         : mixRun<2, false>(v.data, v.position, v.step, o, n, g0l, g0r, dl * k, dr * k);
            else
                v.position =
                    unit ? mixRun<1, true>(v.data, v.position, 1, o, n, g0l, g0r, dl * k, dr * k)
                         : mixRun<1, false>(v.data, v.position, v.step, o, n, g0l, g0r, dl * k, dr * k);
        }
        done += n;
    }
    // The ramp stops one increment short of the target, so the exact values are stored for the
    // next block.
    v.gainLeft = v.targetLeft;
    v.gainRight = v.targetRight;
}

void AudioMixer::render(float* out, int frames) {
    MixCommand c;
    uint64_t appliedNow = 0;
    while (ring_.pop(c)) {
        apply(c);
        ++appliedNow;
    }
    // Published after the whole batch, with release order, so a thread that reads the count with
    // acquire also sees what applying those commands wrote.
    if (appliedNow) applied_.fetch_add(appliedNow, std::memory_order_release);
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * outputChannels);
    // A paused voice is skipped entirely, so its position and gains wait unchanged.
    for (Voice& v : voices_)
        if (v.active && !v.paused) mixVoice(v, out, frames);
    float peak = 0;
    for (int i = 0; i < frames * outputChannels; ++i) {
        // Voices add up without a limit, so the sum is clipped here, and the peak is measured
        // after that and stays within 1.
        float s = std::clamp(out[i], -1.0f, 1.0f);
        out[i] = s;
        peak = std::max(peak, std::fabs(s));
    }
    peak_.store(peak, std::memory_order_relaxed);
    framesMixed_.fetch_add(uint64_t(frames), std::memory_order_relaxed);
}

int AudioMixer::activeVoices() const {
    int n = 0;
    // Paused and silent voices count as well, since they still hold their place.
    for (const Voice& v : voices_)
        n += v.active;
    return n;
}

} // namespace host
