/*
 * Turns the calls on an AudioSource into mixer commands and keeps the game-side clock that decides
 * when a sound has ended. Playing a clip goes through the world's AudioModule, which takes a mixer
 * voice if one is free and adds the sound to the source's own list. After that, afterLateUpdate
 * moves the listed sources forward, resends their gains and drops finished sounds. Stopping has
 * two stages: the Stop command gets a sequence number, and the voice slot is freed once the
 * mixer's applied count reaches that number.
 */
#include "host/audio/audio_module.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/trace.h"
#include "host/core/world.h"

namespace host {

AudioModule& AudioModule::of(World& world) {
    if (auto* m = world.module<AudioModule>()) return *m;
    return world.addModule<AudioModule>(world);
}

AudioModule::AudioModule(World& world)
    : world_(world), mixer_(std::make_unique<AudioMixer>()), slots_(AudioMixer::maxVoices) {
    TypeRegistry::instance().ensure<AudioListener>(); // so that a new World resets the master volume
    device_ = std::make_unique<NullAudioDevice>(*mixer_);
}

// Members are destroyed in reverse order of declaration, so without the explicit reset slots_
// would drop its clips while the device could still be mixing from them.
AudioModule::~AudioModule() {
    device_.reset(); // stops SDL's audio thread before the mixer and the clips go
}

// A null device is ignored and the current one stays, so the result of a failed openSdlAudioDevice
// can be passed straight in.
void AudioModule::useDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) return;
    device_ = std::move(device);
}

int AudioModule::busyVoices() const {
    return int(std::count_if(slots_.begin(), slots_.end(), [](const VoiceSlot& s) { return s.busy; }));
}

// ---------------------------------------------------------------- voices and commands

int AudioModule::allocateVoice(const std::shared_ptr<AudioClip>& clip) {
    // The slot's index is also the mixer's voice number. A stopped voice still counts as busy
    // until collectReleased frees it, so restarting a clip needs a second slot for a while.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].busy) {
            slots_[i].busy = true;
            slots_[i].clip = clip;
            slots_[i].releasedAt = 0;
            return int(i);
        }
    return -1;
}

void AudioModule::releaseVoice(int voice) {
    if (voice < 0) return;
    MixCommand c;
    c.type = MixCommand::Stop;
    c.voice = uint16_t(voice);
    send(c);
    // send has just raised sent_, so this is the Stop command's own number. Numbers start at 1,
    // which leaves 0 free to mean "not released".
    slots_[size_t(voice)].releasedAt = sent_;
}

void AudioModule::collectReleased() {
    uint64_t applied = mixer_->appliedCommands();
    for (auto& s : slots_)
        if (s.busy && s.releasedAt != 0 && s.releasedAt <= applied) {
            s.busy = false;
            s.clip.reset();
            s.releasedAt = 0;
        }
}

void AudioModule::send(const MixCommand& c) {
    ++sent_;
    // Once anything is pending, new commands must queue behind it even if the ring has room again;
    // otherwise a Stop could overtake its Start. Queued commands are counted in sent_ too, which
    // keeps the numbers in step with the mixer's count.
    if (!pending_.empty() || !mixer_->send(c)) pending_.push_back(c);
}

void AudioModule::flushPending() {
    while (!pending_.empty() && mixer_->send(pending_.front()))
        pending_.pop_front();
}

// ---------------------------------------------------------------- gains

AudioModule::Gains AudioModule::gainsFor(const AudioSource& source, const AudioSource::Sound& sound) const {
    // Mute only zeroes the gains. The voice and the sound's clock run on, so unmuting continues at
    // the current place.
    if (source.mute) return {};
    const float group = source.music ? volumes_.music : volumes_.effects;
    float g = std::max(0.0f, source.volume) * std::max(0.0f, sound.volumeScale) *
              std::clamp(AudioListener::volume, 0.0f, 1.0f) * std::clamp(volumes_.master, 0.0f, 1.0f) *
              std::clamp(group, 0.0f, 1.0f);
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float pan = 0;
    if (blend > 0 && !listeners_.empty()) {
        const Transform& ear = listeners_.back()->transform();
        Vector3 offset = source.transform().position() - ear.position();
        float d = offset.magnitude();
        float minD = std::max(1e-3f, source.minDistance);
        float maxD = std::max(minD, source.maxDistance);
        float attenuation = minD / std::clamp(d, minD, maxD); // inverse distance: -6 dB per doubling
        // Blends between no attenuation and the full one: at distance 4 with minDistance 1 the
        // attenuation is 0.25, and a blend of 0.5 gives a factor of 0.625.
        g *= 1 + (attenuation - 1) * blend;
        // The direction is undefined when source and listener coincide, so the sound stays centred
        // there.
        if (d > 1e-4f) pan = Vector3::Dot(offset / d, ear.right()) * blend;
    }
    // Panning only lowers the far side and never boosts the near one: pan 0.5 gives half gain on
    // the left and full gain on the right.
    return {g * std::min(1.0f, 1 - pan), g * std::min(1.0f, 1 + pan)};
}

MixCommand AudioModule::updateFor(const AudioSource& source, const AudioSource::Sound& sound) const {
    MixCommand c;
    c.type = MixCommand::Update;
    c.voice = uint16_t(sound.voice);
    c.loop = !sound.oneShot && source.loop;
    c.paused = source.paused_ || AudioListener::pause || source.pitch <= 0;
    Gains g = gainsFor(source, sound);
    c.gainLeft = g.left;
    c.gainRight = g.right;
    // A 44100 Hz clip at pitch 1 advances 0.91875 clip frames per output frame.
    c.step = double(sound.clip->frequency) / AudioMixer::sampleRate * std::max(0.0f, source.pitch);
    return c;
}

// ---------------------------------------------------------------- sources

void AudioModule::start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                        bool oneShot) {
    if (!clip) return;
    // Play replaces the source's own clip, so a source has at most one sound that is not a
    // one-shot; time() relies on this.
    if (!oneShot) stop(source, false);
    AudioSource::Sound sound;
    sound.clip = clip;
    sound.volumeScale = volumeScale;
    sound.oneShot = oneShot;
    sound.voice = allocateVoice(clip);
    if (sound.voice < 0 && !warnedNoVoice_) {
        warnedNoVoice_ = true;
        log::warnf("audio: all {} voices are busy; '{}' plays unheard", AudioMixer::maxVoices, clip->name);
    }
    if (sound.voice >= 0) {
        // Start carries everything an Update does, so the first block already has the right gains
        // and step. The data pointer is raw; the clip held in the voice slot keeps it valid.
        MixCommand c = updateFor(source, sound);
        c.type = MixCommand::Start;
        c.data = clip->data().data();
        c.scale = clip->scale();
        c.frames = uint32_t(clip->samples);
        c.channels = uint16_t(clip->channels);
        send(c);
    }
    if (!oneShot) source.paused_ = false;
    source.sounds_.push_back(std::move(sound));
    if (!source.listed_) {
        source.listed_ = true;
        sources_.push_back(&source);
    }
    if (trace::enabled()) {
        nlohmann::json fields = {{"clip", clip->name},
                                 {"object", source.gameObject().name},
                                 {"volume", source.volume * volumeScale},
                                 {"oneShot", oneShot}};
        if (source.mute) fields["mute"] = true;
        trace::emit("sound", std::move(fields));
    }
}

// The source may stay in sources_ with no sounds left; the next afterLateUpdate takes it out.
void AudioModule::stop(AudioSource& source, bool oneShotsToo) {
    auto& sounds = source.sounds_;
    for (auto it = sounds.begin(); it != sounds.end();) {
        if (it->oneShot && !oneShotsToo) {
            ++it;
            continue;
        }
        releaseVoice(it->voice);
        it = sounds.erase(it);
    }
}

void AudioModule::seek(AudioSource& source, double seconds) {
    for (auto& s : source.sounds_) {
        if (s.oneShot) continue;
        // The clock moves even for a sound without a voice. For the mixer the time becomes clip
        // frames: 1.5 s at 44100 Hz is frame 66150.
        s.time = std::clamp(seconds, 0.0, double(s.clip->length));
        if (s.voice < 0) continue;
        MixCommand c;
        c.type = MixCommand::Seek;
        c.voice = uint16_t(s.voice);
        c.position = s.time * s.clip->frequency;
        send(c);
    }
}

void AudioModule::refresh(AudioSource& source) {
    for (const auto& s : source.sounds_)
        if (s.voice >= 0) send(updateFor(source, s));
}

void AudioModule::unlist(AudioSource& source) {
    if (!source.listed_) return;
    source.listed_ = false;
    std::erase(sources_, &source);
}

void AudioModule::listenerEnabled(AudioListener& listener, bool enabled) {
    // Erasing first prevents duplicates and moves a re-enabled listener to the back, where it
    // becomes the one that hears. When it is disabled, the one enabled before it takes over.
    std::erase(listeners_, &listener);
    if (enabled) listeners_.push_back(&listener);
}

// sources_ and listeners_ hold plain pointers, so a removed component has to leave them here.
void AudioModule::componentRemoved(Component& c) {
    if (auto* s = dynamic_cast<AudioSource*>(&c)) {
        stop(*s, true);
        unlist(*s);
    } else if (auto* l = dynamic_cast<AudioListener*>(&c)) {
        listenerEnabled(*l, false);
    }
}

// ---------------------------------------------------------------- the frame

void AudioModule::afterLateUpdate() {
    double dt = world_.time().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size();) {
        AudioSource& src = *sources_[i];
        bool held = src.paused_ || AudioListener::pause;
        double advance = held ? 0 : dt * std::max(0.0f, src.pitch);
        auto& sounds = src.sounds_;
        for (auto it = sounds.begin(); it != sounds.end();) {
            it->time += advance;
            double length = it->clip->length;
            // A clip of zero length never loops: it ends on its first frame, and fmod is not
            // called with a zero divisor.
            bool looping = !it->oneShot && src.loop && length > 0;
            if (it->time >= length && !looping) {
                releaseVoice(it->voice);
                it = sounds.erase(it);
                continue;
            }
            if (looping) it->time = std::fmod(it->time, length);
            // Resending every frame is what makes plain field changes such as volume or pitch, and
            // a moving listener, audible without any setter.
            if (it->voice >= 0) send(updateFor(src, *it));
            ++it;
        }
        if (sounds.empty()) {
            src.listed_ = false;
            // The next source slides into position i, so i must not advance here.
            sources_.erase(sources_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // The order matters: the null device mixes inside advance, so commands flushed before it are
    // applied at once and collectReleased can free their voices in the same frame.
    flushPending();
    device_->advance(dt);
    collectReleased();
}

// ---------------------------------------------------------------- AudioSource, AudioListener

namespace {
AudioModule& moduleOf(const Component& c) { return AudioModule::of(c.gameObject().world()); }
} // namespace

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    moduleOf(*this).start(*this, clip, 1, false);
}

void AudioSource::Stop() {
    if (!sounds_.empty()) moduleOf(*this).stop(*this, false);
    // Clearing the pause also lets one-shots that were held by it run on from the next frame's
    // update.
    paused_ = false;
}

// The flag stays set with nothing playing, so a one-shot started on a paused source is held until
// UnPause.
void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    if (!sounds_.empty()) moduleOf(*this).refresh(*this);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (!sounds_.empty()) moduleOf(*this).refresh(*this);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    return std::any_of(sounds_.begin(), sounds_.end(), [](const Sound& s) { return !s.oneShot; });
}

float AudioSource::time() const {
    for (const auto& s : sounds_)
        if (!s.oneShot) return float(s.time);
    return 0;
}

// Has no effect unless something is playing; the position is not remembered for a later Play.
void AudioSource::setTime(float seconds) {
    if (!sounds_.empty()) moduleOf(*this).seek(*this, seconds);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    moduleOf(*this).start(*this, oneShot, volumeScale, true);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject& go = GameObject::Create("One shot audio");
    go.transform().setPosition(position);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.spatialBlend = 1;
    // playOnAwake cannot have started the sound while the component was being added, because clip
    // was still null then.
    source.Play();
    go.world().destroy(go, std::max(clip->length, 0.0f));
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (!sounds_.empty()) moduleOf(*this).stop(*this, true);
    paused_ = false;
}

void AudioListener::OnEnable() { moduleOf(*this).listenerEnabled(*this, true); }
void AudioListener::OnDisable() { moduleOf(*this).listenerEnabled(*this, false); }

} // namespace host
