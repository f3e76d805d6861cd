#pragma once
// Animator files: content/animators/NAME.json.
//
//   {"parameters": [{"name": "open", "type": "bool", "default": false},
//                   {"name": "speed", "type": "float", "default": 0}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "clip": "door_closed"},
//               {"name": "Open", "clip": "door_open", "speed": 1}],
//    "transitions": [{"from": "Closed", "to": "Open", "duration": 0.2,
//                     "conditions": [{"parameter": "open", "mode": "if"}]},
//                    {"from": "*", "to": "Closed", "exitTime": 0.9, "conditions": [...]}]}
//
// Parameter types: bool, float, int, trigger. Condition modes: if, ifNot (bool and trigger),
// greater, less (float and int), equals, notEqual (int), the last four with a "threshold";
// the mode of a bool or trigger condition defaults to if. "from": "*" is any state (never a
// transition into the state already playing). "duration" is in seconds (default 0.25);
// "exitTime" (normalized time of the source state) makes the transition wait for it.
// defaultState defaults to the first state. Clips are clip assets by name (content/clips).
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/anim/animator_controller.h"
#include "host/scene/content_file.h"

namespace host {

std::filesystem::path animatorFilePath(const std::string& name);
std::shared_ptr<AnimatorController> loadAnimatorFile(const std::string& name, ContentDiagnostics& diag);
std::shared_ptr<AnimatorController> parseAnimatorJson(const nlohmann::json& j, const std::string& name,
                                                      const std::string& label, ContentDiagnostics& diag);

} // namespace host
