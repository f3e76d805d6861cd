/*
 * Builds and searches the lists that make up a state machine. States and parameters are known by
 * their position: the add functions return the index that transitions and conditions then refer
 * to, so entries must not be reordered or removed afterwards.
 */
#include "host/anim/animator_controller.h"

namespace host {

int AnimatorController::addParameter(std::string paramName, AnimatorParameterType type, float defaultValue) {
    parameters.push_back({std::move(paramName), type, defaultValue});
    return int(parameters.size() - 1);
}

int AnimatorController::addState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed) {
    states.push_back({std::move(stateName), std::move(clip), speed});
    return int(states.size() - 1);
}

// Transitions are tested in the order added. The returned reference is for setting conditions and
// exit time, and holds only until the next addition, which may move the list.
AnimatorTransition& AnimatorController::addTransition(int from, int to, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    transitions.push_back(std::move(t));
    return transitions.back();
}

// With duplicate names the first one added wins.
int AnimatorController::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return int(i);
    return -1;
}

} // namespace host
