/*
 * Runs a controller's state machine for one object. Working state is built on first use, by
 * whichever call comes first, and rebuilt when a different controller is assigned. Each frame
 * steps the playing states and records the time interval each one covered, then looks for a
 * transition, writes the pose, and last sends the events inside those intervals. Event receivers
 * may call back into the animator, so a serial number that grows with each state change tells the
 * frame in progress to stop.
 */
#include "host/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace host {
namespace {
const std::string noName;
// Sums of frame times fall a rounding step short of the durations they add up to.
constexpr float timeEpsilon = 1e-5f;

const char* typeWord(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Whether the step from prev to now (normalized times) passed the exit time: every loop for
// an exit time below 1, and at any time after it for 1 or more.
bool exitPassed(double prev, double now, float exitTime, bool includeStart) {
    if (now < exitTime) return false;
    if (exitTime >= 1) return true;
    double at = exitTime + std::floor(now - exitTime);
    return prev < at || (includeStart && prev == at);
}
} // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.method("SetTrigger", &Animator::setTriggerNamed);
    t.method("ResetTrigger", &Animator::resetTriggerNamed);
}

// Builds the per-parameter and per-state arrays for the assigned controller. The check compares
// pointers, so states and parameters have to be complete before first use: adding to the same
// controller later does not resize the arrays. Clearing the controller stops playback but keeps
// running_, so assigning the same one again resumes where it stood.
bool Animator::ensureRuntime() {
    if (!controller || controller->states.empty()) return false;
    if (running_ == controller) return true;
    running_ = controller;
    values_.clear();
    for (const auto& p : running_->parameters)
        values_.push_back(p.defaultValue);
    bindings_.assign(running_->states.size(), ClipBinding{});
    // An out-of-range default falls to the nearest state: 7 with three states starts state 2.
    int start = std::clamp(running_->defaultState, 0, int(running_->states.size()) - 1);
    current_ = {start, 0, true};
    next_ = {};
    inTransition_ = false;
    ++serial_;
    return true;
}

// Looks up a parameter and checks its type. On failure setters do nothing and getters give false
// or 0. Each name is reported once per animator, so a bad name used every frame does not flood the
// log.
int Animator::parameter(std::string_view name, AnimatorParameterType type) {
    if (!ensureRuntime()) return -1;
    int i = running_->findParameter(name);
    if (i >= 0 && running_->parameters[size_t(i)].type == type) return i;
    if (std::find(reportedNames_.begin(), reportedNames_.end(), name) == reportedNames_.end()) {
        reportedNames_.emplace_back(name);
        if (i < 0)
            log::warnf("Animator on '{}': controller '{}' has no parameter '{}'", gameObject().name,
                       running_->name, name);
        else
            log::warnf("Animator on '{}': parameter '{}' is a {}, not a {}", gameObject().name, name,
                       typeWord(running_->parameters[size_t(i)].type), typeWord(type));
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimatorParameterType::Bool); i >= 0)
        values_[size_t(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) {
    int i = parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = parameter(name, AnimatorParameterType::Float); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(std::string_view name) {
    int i = parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
// Values of every type share one float array, so integers beyond 16777216 may be rounded.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = parameter(name, AnimatorParameterType::Int); i >= 0) values_[size_t(i)] = float(value);
}
int Animator::GetInteger(std::string_view name) {
    int i = parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}
// Stays set until a transition that names it fires or ResetTrigger clears it, however many frames
// that takes.
void Animator::SetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[size_t(i)] = 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!ensureRuntime()) return;
    int s = running_->findState(stateName);
    if (s < 0) {
        log::warnf("Animator on '{}': controller '{}' has no state '{}'", gameObject().name, running_->name,
                   stateName);
        return;
    }
    // Half of a 2 second clip starts at 1 second; a state without length starts at 0. The pose is
    // not written until the next advance.
    current_ = {s, double(normalizedTime) * lengthOf(s), true};
    inTransition_ = false;
    // Ends the frame in progress when Play is called from an event receiver.
    ++serial_;
}

const std::string& Animator::currentStateName() {
    return ensureRuntime() ? running_->states[size_t(current_.state)].name : noName;
}
float Animator::currentStateTime() { return ensureRuntime() ? float(current_.time) : 0.0f; }
float Animator::currentStateNormalizedTime() {
    return ensureRuntime() ? float(normalized(current_.state, current_.time)) : 0.0f;
}
bool Animator::IsInTransition() { return ensureRuntime() && inTransition_; }
const std::string& Animator::nextStateName() {
    return ensureRuntime() && inTransition_ ? running_->states[size_t(next_.state)].name : noName;
}

float Animator::lengthOf(int state) const {
    const auto& clip = running_->states[size_t(state)].clip;
    return clip ? clip->length : 0.0f;
}

// 5 seconds into a 2 second clip is 2.5: two full loops and a half.
double Animator::normalized(int state, double time) const {
    float length = lengthOf(state);
    if (length > 0) return time / length;
    return time > 0 ? 1.0 : 0.0; // a state with nothing to play is at its end once it has run
}

// Moves one playback on and returns the interval it covered, which exit times and events are later
// tested against. fresh is used up here, so only the first step after entering counts its own
// starting point.
Animator::Pass Animator::step(Playback& p, float dt) {
    Pass pass;
    pass.state = p.state;
    pass.from = p.time;
    p.time += double(dt) * running_->states[size_t(p.state)].speed;
    pass.to = p.time;
    pass.includeStart = p.fresh;
    p.fresh = false;
    return pass;
}

// A transition without conditions passes at once, leaving its exit time, if it has one, as the
// only gate. Each condition's parameter has to be a valid index, as none is checked here.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = values_[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v != 0;
            break;
        case ConditionMode::IfNot:
            ok = v == 0;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        case ConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::checkTransitions(const Pass& pass) {
    for (const auto& t : running_->transitions) {
        // An any-state transition skips its own target; otherwise it would restart that state each
        // frame its conditions held.
        if (t.from == AnimatorTransition::anyState ? t.to == current_.state : t.from != current_.state)
            continue;
        if (t.hasExitTime && !exitPassed(normalized(pass.state, pass.from), normalized(pass.state, pass.to),
                                         t.exitTime, pass.includeStart))
            continue;
        if (!conditionsHold(t)) continue;
        // Only the winning transition uses up its triggers; those of transitions that failed stay
        // set.
        for (const auto& c : t.conditions)
            if (running_->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[size_t(c.parameter)] = 0;
        enter(t.to, t.duration);
        return;
    }
}

// Without a duration the new state replaces the current one at once. With one, current_ stays the
// state being left until advance finishes the fade.
void Animator::enter(int state, float duration) {
    ++serial_;
    if (duration <= 0) {
        current_ = {state, 0, true};
        inTransition_ = false;
        return;
    }
    next_ = {state, 0, true};
    inTransition_ = true;
    transitionTime_ = 0;
    transitionDuration_ = duration;
}

void Animator::advance(float dt) {
    if (!ensureRuntime()) return;
    const float scaled = dt * speed;
    passes_[0] = step(current_, scaled);
    // An empty pass has state -1, which the event loop skips.
    passes_[1] = {};
    if (inTransition_) {
        passes_[1] = step(next_, scaled);
        transitionTime_ += scaled;
        // The new state takes over with the time it gained during the fade, so its clip runs on
        // without a jump.
        if (transitionTime_ + timeEpsilon >= transitionDuration_) {
            current_ = next_;
            inTransition_ = false;
            ++serial_;
        }
    }
    // After a fade into a different state ends, passes_[1] describes the state now playing, so
    // exit times are tested against its own step. A new transition can start in that same frame.
    if (!inTransition_) checkTransitions(passes_[0].state == current_.state ? passes_[0] : passes_[1]);
    sampleAndApply();
    // Taken after the transition check, so only changes made by event receivers count. The pose is
    // already written, so receivers see this frame's.
    const unsigned serial = serial_;
    const AnimatorController* built = running_.get();
    for (const Pass& pass : passes_) {
        if (pass.state < 0) continue;
        fireEvents(pass);
        // A receiver that changed the state or the controller, or removed the animator, ends the step.
        if (!stillHere() || serial != serial_ || running_.get() != built) return;
    }
}

void Animator::sampleAndApply() {
    // 0.1 seconds into a 0.25 second fade gives the new state 0.4 and the old one 0.6.
    float w = inTransition_ && transitionDuration_ > 0
                  ? std::clamp(transitionTime_ / transitionDuration_, 0.0f, 1.0f)
                  : 0.0f;
    Transform& root = transform();
    auto sample = [&](const Playback& p, float weight, bool alone) {
        const auto& clip = running_->states[size_t(p.state)].clip;
        if (!clip || weight <= 0) return;
        ClipBinding& b = bindings_[size_t(p.state)];
        // Binds on first use, and again when the state's clip has been swapped for another.
        if (!b.bound || b.clip != clip.get()) b.bind(*clip, root, mixer_, "Animator");
        WrapMode mode = clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong
                            ? clip->wrapMode
                            : WrapMode::ClampForever;
        float local = clipLocalTime(mode, p.time, clip->length);
        if (alone)
            writeClip(b, local, mixer_, *world_);
        else
            sampleClip(b, local, weight, mixer_);
    };
    if (!inTransition_) {
        sample(current_, 1, true);
        return;
    }
    mixer_.begin();
    sample(current_, 1 - w, false);
    sample(next_, w, false);
    mixer_.apply(*world_);
}

void Animator::fireEvents(const Pass& pass) {
    // Holds the clip while its events are walked, even if a receiver drops the controller's
    // reference.
    std::shared_ptr<AnimationClip> clip = running_->states[size_t(pass.state)].clip;
    if (!clip || clip->events().empty()) return;
    ClipBinding& b = bindings_[size_t(pass.state)];
    // A state left during its first frame, or still at zero weight, was not sampled and so may
    // have no binding yet.
    if (!b.bound || b.clip != clip.get()) b.bind(*clip, transform(), mixer_, "Animator");
    WrapMode mode = clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong
                        ? clip->wrapMode
                        : WrapMode::ClampForever;
    const unsigned serial = serial_;
    const AnimatorController* built = running_.get();
    GameObject& target = gameObject();
    // b points into bindings_, which a rebuild replaces, so the callback checks after each event
    // whether to go on.
    forEachEventPassed(*clip, mode, pass.from, pass.to, pass.includeStart, [&](const AnimationEvent& e) {
        sendAnimationEvent(target, b, e);
        return stillHere() && serial == serial_ && running_.get() == built;
    });
}

} // namespace host
