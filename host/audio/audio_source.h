#pragma once
// A sounding object: plays its own clip (Play / Stop / Pause), any number of one-shots on top,
// or a free-standing clip at a point. Playback is kept on the game thread in game-frame time
// (real seconds × pitch), so isPlaying and time read the same with or without an audio device.
//
// Stop ends the source's own clip only; one-shots play out. Pause, mute, volume, pitch and the
// distance settings apply to both. Disabling the source or its object stops everything.
#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

class AudioSource : public Behaviour {
public:
    static constexpr const char* typeName = "AudioSource";
    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip);
        t.field("volume", &AudioSource::volume);
        t.field("pitch", &AudioSource::pitch);
        t.field("loop", &AudioSource::loop);
        t.field("mute", &AudioSource::mute);
        t.field("playOnAwake", &AudioSource::playOnAwake);
        t.field("minDistance", &AudioSource::minDistance);
        t.field("maxDistance", &AudioSource::maxDistance);
        t.field("spatialBlend", &AudioSource::spatialBlend);
        t.field("music", &AudioSource::music);
        t.method("Play", &AudioSource::Play);
        t.method("Stop", &AudioSource::Stop);
        t.method("Pause", &AudioSource::Pause);
        t.method("UnPause", &AudioSource::UnPause);
    }

    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0..1
    float pitch = 1;  // playback speed; 0 or below holds the sound still
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true; // plays `clip` whenever the source becomes enabled
    float minDistance = 1;   // full loudness within this distance of the listener
    float maxDistance = 500; // no further attenuation beyond it
    float spatialBlend = 0;  // 0: heard the same everywhere, 1: fully positional
    bool music = false;      // heard at the music volume instead of the effects volume

    // Plays `clip` from its start (again, if it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // `clip` is playing and not paused.
    bool isPlaying() const;
    // Seconds into `clip`; setting it seeks.
    float time() const;
    void setTime(float seconds);
    // Plays another clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Plays a clip once at a point through a temporary object named "One shot audio", fully
    // positional, removed after the clip's length.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    struct Sound {
        int voice = -1; // mixer voice, -1 when none was free (still timed, not heard)
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
        bool oneShot = false;
    };
    std::vector<Sound> sounds_;
    bool paused_ = false;
    bool listed_ = false; // known to the module's list of sounding sources
};

} // namespace host
