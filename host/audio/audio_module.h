#pragma once
// The audio module: keeps every sounding source's playback in game-frame time, works out each
// voice's gains from volume, mute, the master volume and the listener's position, and feeds the
// mixer through its command ring once per frame (after LateUpdate). Clips stay alive until the
// mixer has let go of them.
#include <deque>
#include <memory>
#include <vector>

#include "host/audio/audio_device.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/core/module.h"

namespace host {

class World;

// The player's volume controls, each 0..1 (values outside are clamped): `master` scales
// everything, `music` the sources marked as music, `effects` every other sound. They multiply
// with the sources' own volumes and AudioListener::volume.
struct AudioVolumes {
    float master = 1, effects = 1, music = 1;
};

class AudioModule : public WorldModule {
public:
    static AudioModule& of(World& world);

    explicit AudioModule(World& world);
    ~AudioModule() override;

    // Replaces the output (the null device by default).
    void useDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    AudioMixer& mixer() { return *mixer_; }
    // Largest absolute sample the output carried in the last frame.
    float outputPeak() const { return device_->outputPeak(); }
    // Voices held by sounds or not yet let go by the mixer.
    int busyVoices() const;
    // Heard from the next frame on, by every sound already playing too.
    void setVolumes(const AudioVolumes& volumes) { volumes_ = volumes; }
    const AudioVolumes& volumes() const { return volumes_; }

    // ---- used by AudioSource and AudioListener
    void start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot);
    void stop(AudioSource& source, bool oneShotsToo);
    void seek(AudioSource& source, double seconds);
    void refresh(AudioSource& source); // resend the gains and the pause state now
    void listenerEnabled(AudioListener& listener, bool enabled);

    void afterLateUpdate() override;
    void componentRemoved(Component& c) override;

private:
    struct VoiceSlot {
        bool busy = false;
        std::shared_ptr<AudioClip> clip; // kept until the mixer has applied the stop
        uint64_t releasedAt = 0;         // sequence number of the stop command, 0 while playing
    };
    struct Gains {
        float left = 0, right = 0;
    };

    int allocateVoice(const std::shared_ptr<AudioClip>& clip);
    void releaseVoice(int voice);
    void collectReleased();
    void send(const MixCommand& c);
    void flushPending();
    Gains gainsFor(const AudioSource& source, const AudioSource::Sound& sound) const;
    MixCommand updateFor(const AudioSource& source, const AudioSource::Sound& sound) const;
    void unlist(AudioSource& source);

    World& world_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<VoiceSlot> slots_;
    std::vector<AudioSource*> sources_;     // sources with sounds, in the order they started
    std::vector<AudioListener*> listeners_; // enabled listeners, the last one hears
    std::deque<MixCommand> pending_;        // commands the ring had no room for yet
    uint64_t sent_ = 0;                     // sequence number of the last command handed over
    bool warnedNoVoice_ = false;
    AudioVolumes volumes_;
};

} // namespace host
