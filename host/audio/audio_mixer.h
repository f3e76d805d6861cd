#pragma once
// The software mixer: up to maxVoices clips summed into 48 kHz float stereo. The game thread
// only sends commands (start, set gains and pitch, seek, stop) through a lock-free ring; the
// mixing side (SDL's audio thread, or the game thread itself with the null device) applies
// them at the start of each block and mixes. Nothing on the mixing side locks or allocates.
//
// A clip's samples must stay alive until the mixer has applied the command that stops its
// voice: appliedCommands() tells the game thread when that has happened.
#include <array>
#include <atomic>
#include <cstdint>

#include "host/audio/spsc_ring.h"

namespace host {

struct MixCommand {
    enum Type : uint8_t { Start, Update, Seek, Stop };
    Type type = Update;
    bool loop = false;
    bool paused = false;
    uint16_t voice = 0;
    uint16_t channels = 1;
    uint32_t frames = 0;           // Start: frames of the clip (without its guard padding)
    const int16_t* data = nullptr; // Start: interleaved steps, guard frames included
    float scale = 0;               // Start: a step's value
    float gainLeft = 0, gainRight = 0;
    double step = 1;     // clip frames per output frame (clip rate / output rate × pitch)
    double position = 0; // Start and Seek: clip frame to play from
};

class AudioMixer {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int outputChannels = 2;
    static constexpr int maxVoices = 128;
    static constexpr size_t commandCapacity = 8192;

    // ---- game thread
    // False when the ring is full (the caller keeps the command and sends it later).
    bool send(const MixCommand& c) { return ring_.push(c); }
    // How many commands the mixing side has applied so far (in the order they were sent).
    uint64_t appliedCommands() const { return applied_.load(std::memory_order_acquire); }
    // Largest absolute sample of the last mixed block (for meters and tests).
    float lastPeak() const { return peak_.load(std::memory_order_relaxed); }
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

    // ---- mixing side: fills frames × 2 interleaved floats.
    void render(float* out, int frames);
    int activeVoices() const; // mixing side only

private:
    struct Voice {
        const int16_t* data = nullptr;
        float scale = 0;
        uint32_t frames = 0;
        uint16_t channels = 1;
        bool active = false, loop = false, paused = false;
        double position = 0, step = 1;
        float gainLeft = 0, gainRight = 0;     // gains reached at the end of the last block
        float targetLeft = 0, targetRight = 0; // gains asked for
        bool fresh = false;                    // first block: start at the target, no ramp
    };
    void apply(const MixCommand& c);
    void mixVoice(Voice& v, float* out, int frames);

    SpscRing<MixCommand, commandCapacity> ring_;
    std::array<Voice, maxVoices> voices_{};
    std::atomic<uint64_t> applied_{0};
    std::atomic<float> peak_{0};
    std::atomic<uint64_t> framesMixed_{0};
};

} // namespace host
