/*
 * Plays, fades and mixes clips through a list of named states. Play, CrossFade and Blend only set
 * up states and leave the pose alone; each frame advance moves weights and times, marks the states
 * to sample and has mixAndApply write the pose. Events fire last, since their receivers may
 * restart states or destroy the player. States are added but not erased, so an index held by an
 * AnimationStateRef keeps naming the same state.
 */
#include "host/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace host {

// ---------------------------------------------------------------- states

void AnimationState::start() {
    enabled = true;
    time = 0;
    fresh_ = true;
    fading_ = stopWhenFaded_ = false;
    // The new serial tells a running event pass that this playback is over, even when the state
    // was stopped and started again by one receiver.
    ++serial_;
    binding_.invalidate(); // the hierarchy may have changed since the last start
}

void AnimationState::stop() {
    enabled = false;
    time = 0;
    fresh_ = false;
    fading_ = stopWhenFaded_ = false;
    ++serial_;
}

AnimationStateRef::AnimationStateRef(const Animation& owner, int index)
    : owner_(const_cast<Animation*>(&owner)), index_(index) {}

AnimationState* AnimationStateRef::get() const {
    Animation* a = owner_.get();
    return a ? a->stateAt(index_) : nullptr;
}

AnimationState& AnimationStateRef::require() const {
    AnimationState* s = get();
    if (!s) throwMissingReference(typeid(AnimationState));
    return *s;
}

// ---------------------------------------------------------------- the player

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip);
    t.field("clips", &Animation::clips);
    t.field("playAutomatically", &Animation::playAutomatically);
    t.field("wrapMode", &Animation::wrapMode);
}

void Animation::Awake() {
    AnimatedBehaviour::Awake();
    syncClips();
}

void Animation::Start() {
    // Only the default clip starts by itself; entries in clips alone start nothing.
    if (playAutomatically && clip) Play();
}

AnimationState* Animation::stateAt(int index) const {
    return index >= 0 && size_t(index) < states_.size() ? states_[size_t(index)].get() : nullptr;
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name == name) return int(i);
    return -1;
}

AnimationState* Animation::state(std::string_view name) {
    syncClips();
    return stateAt(indexOf(name));
}

AnimationStateRef Animation::operator[](std::string_view name) {
    syncClips();
    int i = indexOf(name);
    return i >= 0 ? AnimationStateRef(*this, i) : AnimationStateRef();
}

void Animation::syncClips() {
    auto same = [this] {
        if (!synced_ || syncedClip_ != clip.get() || syncedClips_.size() != clips.size()) return false;
        for (size_t i = 0; i < clips.size(); ++i)
            if (syncedClips_[i] != clips[i].get()) return false;
        return true;
    };
    if (same()) return;
    synced_ = true;
    syncedClip_ = clip.get();
    syncedClips_.clear();
    for (const auto& c : clips)
        syncedClips_.push_back(c.get());
    // Of two clips with the same name the first one gets the state, and the default clip goes
    // before the list. Clips taken out of the fields keep the states they already have.
    auto ensure = [this](const std::shared_ptr<AnimationClip>& c) {
        if (!c) return;
        for (auto& s : states_)
            if (s->name == c->name) return;
        AddClip(c, c->name);
    };
    ensure(clip);
    for (const auto& c : clips)
        ensure(c);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    for (auto& s : states_)
        if (s->name == name) {
            s->clip = std::move(c);
            // The old binding belongs to the previous clip, so the next sample has to bind again.
            // The state's time, weight and wrap mode stay as they were.
            s->binding_.invalidate();
            return;
        }
    // Each state has its own allocation, so pointers to it stay valid when states_ grows.
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    // The wrap mode has to be read before c is moved from on the next line.
    s->wrapMode = c ? c->wrapMode : WrapMode::Default;
    s->clip = std::move(c);
    states_.push_back(std::move(s));
    // Room for one entry per state, so filling order_ each frame need not allocate.
    order_.reserve(states_.size());
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) {
    AnimationState* s = state(name);
    return s ? s->clip : nullptr;
}

int Animation::GetClipCount() {
    syncClips();
    return int(states_.size());
}

AnimationState* Animation::findOrReport(std::string_view name) {
    if (AnimationState* s = state(name)) return s;
    // A behaviour may ask for a missing name every frame, so each name is warned about once per
    // player.
    if (std::find(reportedNames_.begin(), reportedNames_.end(), name) == reportedNames_.end()) {
        reportedNames_.emplace_back(name);
        log::warnf("Animation on '{}' has no clip named '{}'", gameObject().name, name);
    }
    return nullptr;
}

WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (s.clip && s.clip->wrapMode != WrapMode::Default) return s.clip->wrapMode;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

bool Animation::Play(PlayMode mode) {
    syncClips();
    if (!clip) return false;
    return Play(clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = findOrReport(name);
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && o->enabled && (mode == PlayMode::StopAll || o->layer == s->layer)) o->stop();
    if (!s->enabled) s->start();
    s->weight = 1;
    // Without this, a state that an earlier CrossFade was taking to 0 would go on fading and stop
    // itself.
    s->fading_ = s->stopWhenFaded_ = false;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_)
        if (s->enabled) s->stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) s->stop();
}

void Animation::Rewind() {
    for (auto& s : states_) {
        s->time = 0;
        // A playing state counts as fresh again, so events at time 0 fire once more; a stopped one
        // gets this from start.
        s->fresh_ = s->enabled;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->time = 0;
        s->fresh_ = s->enabled;
    }
}

void Animation::fadeTo(AnimationState& s, float target, float fadeLength, bool stopAtZero) {
    float distance = std::fabs(target - s.weight);
    // With no time or no distance to cover, the outcome is applied at once, including the stop.
    if (fadeLength <= 0 || distance <= 0) {
        s.weight = target;
        s.fading_ = false;
        if (stopAtZero && target <= 0) s.stop();
        return;
    }
    s.fading_ = true;
    s.stopWhenFaded_ = stopAtZero;
    s.fadeTarget_ = target;
    // The rate comes from the distance still to go, so a fade lasts fadeLength from any weight:
    // 0.5 to 0 in 0.25 seconds gives 2 per second.
    s.fadeRate_ = distance / fadeLength;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* s = findOrReport(name);
    if (!s) return;
    if (fadeLength <= 0) {
        Play(name, mode);
        return;
    }
    for (auto& o : states_)
        if (o.get() != s && o->enabled && (mode == PlayMode::StopAll || o->layer == s->layer))
            fadeTo(*o, 0, fadeLength, true);
    if (!s->enabled) {
        s->start();
        // start leaves the weight alone, so the old value, 1 by default, would show at full
        // strength without this. A state already playing keeps its time and weight and fades from
        // there.
        s->weight = 0;
    }
    fadeTo(*s, 1, fadeLength, false);
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    AnimationState* s = findOrReport(name);
    if (!s) return;
    if (!s->enabled) {
        s->start();
        s->weight = 0;
    }
    // Passing false also calls off the stop that an earlier CrossFade may have planned for this
    // state.
    fadeTo(*s, targetWeight, fadeLength, false);
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

// ---------------------------------------------------------------- each frame

void Animation::advance(float dt) {
    bool any = false;
    for (auto& p : states_) {
        AnimationState& s = *p;
        s.sampleNow_ = s.endedNow_ = false;
        if (!s.enabled) continue;
        if (s.fading_) {
            float step = s.fadeRate_ * dt;
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                                : std::max(s.fadeTarget_, s.weight - step);
            if (std::fabs(s.weight - s.fadeTarget_) < 1e-5f) { // summed steps fall a rounding step short
                s.weight = s.fadeTarget_;
                s.fading_ = false;
                if (s.stopWhenFaded_ && s.weight <= 0) {
                    // The state stops before it is marked for sampling, so it adds no pose and
                    // fires no events in this frame.
                    s.stop();
                    continue;
                }
            }
        }
        if (!s.clip) continue;
        const float length = s.length();
        const WrapMode mode = effectiveWrap(s);
        const double from = s.time;
        double to = from + double(dt) * s.speed;
        bool ended = false;
        // At time 1.95 of a clip of length 2, a step of 0.1 ends at 2 and not 2.05, so the last
        // sample is the end pose. Played backwards, the end is 0. In the other modes time runs on
        // and clipLocalTime brings it into range.
        if (mode == WrapMode::Once) {
            if (s.speed >= 0 && to >= length) {
                to = length;
                ended = true;
            } else if (s.speed < 0 && to <= 0) {
                to = 0;
                ended = true;
            }
        }
        s.passFrom_ = from;
        s.passTo_ = to;
        s.passWrap_ = mode;
        // Only the first pass after a start or rewind includes its own start time. Later passes
        // begin where the previous one ended, and an event on that edge would otherwise fire
        // twice.
        s.passIncludesStart_ = s.fresh_;
        s.fresh_ = false;
        s.time = float(to);
        s.sampleTime_ = clipLocalTime(mode, to, length);
        s.sampleNow_ = true;
        s.endedNow_ = ended;
        any = true;
    }
    if (!any) return;
    mixAndApply();
    // Ended states stop before events fire; stopping them afterwards would undo a restart made by
    // a receiver. sampleNow_ stays set, so their last events still go out.
    for (auto& p : states_)
        if (p->endedNow_) p->stop();
    fireEvents();
}

void Animation::Sample() {
    bool any = false;
    for (auto& p : states_) {
        AnimationState& s = *p;
        s.sampleNow_ = s.enabled && s.clip;
        if (!s.sampleNow_) continue;
        // Each state is posed at its stored time, brought into the clip's range by its wrap mode.
        s.sampleTime_ = clipLocalTime(effectiveWrap(s), s.time, s.length());
        any = true;
    }
    if (any) mixAndApply();
    for (auto& p : states_)
        p->sampleNow_ = false;
}

void Animation::mixAndApply() {
    order_.clear();
    // A state at weight 0 is left out of the pose, but it has still advanced and its events still
    // fire.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->sampleNow_ && states_[i]->weight > 0) order_.push_back(int(i));
    // Highest layer first; states of one layer keep their order.
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && states_[size_t(order_[j - 1])]->layer < states_[size_t(order_[j])]->layer;
             --j)
            std::swap(order_[j - 1], order_[j]);

    Transform& root = transform();
    // A single state is written directly and its weight is not passed on, so 0.3 is handled just
    // like 1.
    if (order_.size() == 1) {
        AnimationState& s = *states_[size_t(order_[0])];
        // Binding is repeated after start or AddClip has invalidated it, and also when the public
        // clip field was assigned directly.
        if (!s.binding_.bound || s.binding_.clip != s.clip.get())
            s.binding_.bind(*s.clip, root, mixer_, "Animation");
        writeClip(s.binding_, s.sampleTime_, mixer_, *world_);
        return;
    }
    mixer_.begin();
    bool first = true;
    int layer = 0;
    for (int index : order_) {
        AnimationState& s = *states_[size_t(index)];
        if (!s.binding_.bound || s.binding_.clip != s.clip.get())
            s.binding_.bind(*s.clip, root, mixer_, "Animation");
        // A layer is closed when the next state belongs to another one, which relies on the
        // sorting above: layers 2, 2, 0 close once, before the 0.
        if (!first && s.layer != layer) mixer_.endLayer();
        first = false;
        layer = s.layer;
        sampleClip(s.binding_, s.sampleTime_, s.weight, mixer_);
    }
    mixer_.apply(*world_);
}

void Animation::fireEvents() {
    // The size is read again on each round because a receiver may add clips. The reference s
    // survives that, as only the pointers in states_ move.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.sampleNow_) continue;
        s.sampleNow_ = false;
        if (!s.clip || s.clip->events().empty()) continue;
        std::shared_ptr<AnimationClip> keep = s.clip; // a receiver may swap the state's clip
        if (!s.binding_.bound || s.binding_.clip != keep.get())
            s.binding_.bind(*keep, transform(), mixer_, "Animation");
        // Taken after ended states were stopped, so that stop does not cut off their own last
        // events.
        const unsigned serial = s.serial_;
        GameObject& target = gameObject();
        forEachEventPassed(*keep, s.passWrap_, s.passFrom_, s.passTo_, s.passIncludesStart_,
                           [&](const AnimationEvent& e) {
                               sendAnimationEvent(target, s.binding_, e);
                               // A receiver that restarts, stops or removes the player ends this pass.
                               return stillHere() && s.serial_ == serial;
                           });
        // This comes before states_ is read again, since the last receiver may have destroyed the
        // player.
        if (!stillHere()) return;
    }
}

} // namespace host
