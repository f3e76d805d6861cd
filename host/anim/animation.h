#pragma once
// The clip player: named states, one per clip, played, stopped, cross-faded and blended by the
// object's behaviours, sampled by the animation module once per frame.
//
//   auto anim = model->GetComponent<Animation>();
//   anim->Play("walk");                        // stops the other states of walk's layer
//   (*anim)["shoot"]->layer = 1;               // the state by name (AnimationStateRef)
//   anim->CrossFade("idle", 0.3f);             // idle fades in, the rest of its layer fades out
//   if (!anim->IsPlaying("Fire")) ...
//
// Choices worth knowing:
// - Play on a state that is already playing does not rewind it (behaviours call Play every
//   frame); it sets its weight to 1 and stops the others. A state that starts rewinds to 0.
// - A state's time runs on without bound for Loop and PingPong (normalizedTime passes 1).
// - A state that starts during Update is already advanced by that frame's time when sampled.
// - A Once state stops at its end: the last sample is at exactly its length, then it is no
//   longer enabled and its time is back at 0; the pose stays where that sample left it.
//   ClampForever holds the last pose and stays enabled (IsPlaying stays true).
// - CrossFade fades the target to weight 1 and the others (same layer, or all with StopAll) to
//   0 over fadeLength seconds of game time; states faded out this way stop at weight 0. Blend
//   fades one state towards a weight and leaves the others alone; it does not stop at 0.
// - Layers: the higher layer wins where it animates at full weight (see pose_mixer.h).
// - A wrapMode of Default on a state falls back to its clip's, then to the player's, then Once.
// - The player registers no methods by name: a message or clip event called "Play" is meant
//   for the object's own behaviours, not for its player.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/anim_system.h"
#include "host/anim/animation_clip.h"
#include "host/anim/clip_binding.h"
#include "host/anim/wrap_mode.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"

namespace host {

class Animation;

// The playback of one clip inside a player. Fields are read and written directly.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    bool enabled = false; // playing
    float weight = 1;
    float speed = 1;
    float time = 0; // seconds since the start of the first pass
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void setNormalizedTime(float t) { time = t * length(); }
    // Effective speed of normalized time per second.
    float normalizedSpeed() const { return length() > 0 ? speed / length() : 0.0f; }
    void setNormalizedSpeed(float s) { speed = s * length(); }

private:
    friend class Animation;
    void start(); // enabled, rewound, events at the start time included
    void stop();  // disabled, rewound, fades cancelled

    ClipBinding binding_;
    unsigned serial_ = 0; // grows at every start and stop
    bool fresh_ = false;  // started and not yet advanced: events at its start time fire
    bool fading_ = false;
    bool stopWhenFaded_ = false;
    float fadeTarget_ = 1;
    float fadeRate_ = 0; // weight per second
    // Filled while advancing, read when sampling and firing events.
    bool sampleNow_ = false;
    bool endedNow_ = false;
    float sampleTime_ = 0;
    double passFrom_ = 0, passTo_ = 0;
    WrapMode passWrap_ = WrapMode::Once;
    bool passIncludesStart_ = false;
};

// A state of a player by name; reads as empty when there is no such state or the player is
// gone, and throws MissingReference when used empty (the frame loop logs and goes on).
class AnimationStateRef {
public:
    AnimationStateRef() = default;
    AnimationStateRef(const Animation& owner, int index);

    AnimationState* get() const;
    explicit operator bool() const { return get() != nullptr; }
    AnimationState* operator->() const { return &require(); }
    AnimationState& operator*() const { return require(); }
    AnimationState& require() const;

private:
    Ref<Animation> owner_;
    int index_ = -1;
};

class Animation : public AnimatedBehaviour {
public:
    static constexpr const char* typeName = "Animation";
    static void Reflect(TypeBuilder<Animation>& t);

    std::shared_ptr<AnimationClip> clip; // the default clip: Play() and play-automatically
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Plays the default clip, or a state by name. False when there is no such state.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Writes the pose of the playing states at their current times, without advancing.
    void Sample();

    AnimationStateRef operator[](std::string_view name);
    AnimationState* state(std::string_view name);
    // Adds a state for clip under name (replacing the clip of a state of that name).
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name);
    int GetClipCount();
    int stateCount() const { return int(states_.size()); }
    AnimationState* stateAt(int index) const;

    void Awake() override;
    void Start() override;
    void advance(float dt) override;

private:
    // States for the clips in `clip` and `clips` that have none yet (fields set after waking).
    // Cheap when the clip list is what it was at the last sync: only then are names compared.
    void syncClips();
    int indexOf(std::string_view name) const;
    AnimationState* findOrReport(std::string_view name);
    WrapMode effectiveWrap(const AnimationState& s) const;
    void fadeTo(AnimationState& s, float target, float fadeLength, bool stopAtZero);
    void mixAndApply();
    void fireEvents();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<int> order_; // states to sample, highest layer first
    std::vector<std::string> reportedNames_;
    // The clip list as last synced, to notice when behaviours or content change it.
    const AnimationClip* syncedClip_ = nullptr;
    std::vector<const AnimationClip*> syncedClips_;
    bool synced_ = false;
};

} // namespace host
