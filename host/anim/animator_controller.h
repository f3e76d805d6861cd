#pragma once
// The state machine behind an Animator: states that each play a clip, parameters the
// behaviours set, and transitions between states on conditions over those parameters.
// Content loads it from content/animators/NAME.json (see animator_file.h); code builds it
// with the add* functions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/animation_clip.h"

namespace host {

enum class AnimatorParameterType : unsigned char { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bool and trigger: 0 or 1; int: whole
};

enum class ConditionMode : unsigned char {
    If,       // bool true, trigger set
    IfNot,    // bool false
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState; // a state index, or anyState
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    // With an exit time the transition waits until the source state's normalized time passes
    // exitTime (each loop for exitTime < 1, once for exitTime >= 1), then checks its conditions.
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.25f; // seconds of cross-fade into the new state
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // may be empty: the state then animates nothing
    float speed = 1;
};

class AnimatorController {
public:
    static constexpr const char* assetKind = "animator";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions; // checked in order: any-state ones first
    int defaultState = 0;

    int addParameter(std::string paramName, AnimatorParameterType type, float defaultValue = 0);
    int addState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed = 1);
    AnimatorTransition& addTransition(int from, int to, float duration = 0.25f);

    int findState(std::string_view stateName) const;
    int findParameter(std::string_view paramName) const;
};

} // namespace host
