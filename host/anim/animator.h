#pragma once
// The state-machine animator: plays the states of its controller, one at a time, and
// cross-fades into the next when a transition's conditions hold.
//
//   animator->SetBool("go", true);    // the transition on "go" starts during this frame's sampling
//   animator->currentStateName();     // "Open" once the cross-fade has finished
//
// Choices worth knowing:
// - The animator starts in the controller's default state with the default parameter values
//   when it first runs (or its controller changes); disabling it freezes it, enabling it again
//   goes on from where it stood.
// - Transitions are checked once per frame after the times advance, any-state ones first, then
//   those of the playing state, in file order; the first whose conditions hold wins. A
//   transition in progress is not interrupted. Triggers are used up by the transition they fire.
// - A state's clip loops when its wrap mode is Loop or PingPong and holds its last pose otherwise.
// - During a transition both states advance and blend by the elapsed part of its duration.
// - speed scales every state's time and the transitions' progress; each state has its own speed too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/anim_system.h"
#include "host/anim/animator_controller.h"
#include "host/anim/clip_binding.h"
#include "host/core/type_registry.h"

namespace host {

class Animator : public AnimatedBehaviour {
public:
    static constexpr const char* typeName = "Animator";
    static void Reflect(TypeBuilder<Animator>& t);

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state at once (no cross-fade), at a normalized time.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // The playing state ("" without a controller); during a transition, the one being left.
    const std::string& currentStateName();
    bool IsInState(std::string_view stateName) { return currentStateName() == stateName; }
    float currentStateTime();           // seconds in the playing state
    float currentStateNormalizedTime(); // passes 1 after each loop
    bool IsInTransition();
    const std::string& nextStateName(); // the state being entered, "" when not in transition

    void advance(float dt) override;

private:
    struct Playback {
        int state = -1;
        double time = 0;
        bool fresh = false; // entered and not yet advanced
    };
    struct Pass {
        int state = -1;
        double from = 0, to = 0;
        bool includeStart = false;
    };

    bool ensureRuntime();
    int parameter(std::string_view name, AnimatorParameterType type);
    float lengthOf(int state) const;
    double normalized(int state, double time) const;
    Pass step(Playback& p, float dt);
    bool conditionsHold(const AnimatorTransition& t) const;
    void checkTransitions(const Pass& currentPass);
    void enter(int state, float duration);
    void sampleAndApply();
    void fireEvents(const Pass& pass);
    void setTriggerNamed(const std::string& n) { SetTrigger(n); }
    void resetTriggerNamed(const std::string& n) { ResetTrigger(n); }

    std::shared_ptr<AnimatorController> running_; // the controller the working state was built for
    std::vector<float> values_;                   // per parameter
    std::vector<ClipBinding> bindings_;           // per state
    Playback current_, next_;
    bool inTransition_ = false;
    float transitionTime_ = 0;
    float transitionDuration_ = 0;
    unsigned serial_ = 0; // grows whenever the playing state changes
    Pass passes_[2];
    std::vector<std::string> reportedNames_;
};

} // namespace host
