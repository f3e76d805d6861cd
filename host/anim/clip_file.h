#pragma once
// Clip files: content/clips/NAME.json.
//
//   {"length": 1.0, "frameRate": 30, "wrapMode": "Loop",
//    "curves": [{"path": "Blade", "property": "localEulerAngles", "interpolation": "linear",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"frame": 30, "value": [0, 360, 0]}]}],
//    "events": [{"time": 0.5, "function": "Footstep", "argument": 1}]}
//
// property: localPosition | localRotation | localEulerAngles | localScale. Rotation keys are
// Euler angles [x, y, z] or quaternions [x, y, z, w]; the others take [x, y, z].
// interpolation: linear (default) | smooth | step. A key gives "time" in seconds or "frame"
// (divided by frameRate). length defaults to the last key; wrapMode to Default. An event's
// argument is optional: a number, a whole number, true/false or a text.
// A faulty curve, key or event is reported and left out; the rest of the clip still loads.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/anim/animation_clip.h"
#include "host/scene/content_file.h"

namespace host {

std::filesystem::path clipFilePath(const std::string& name);
// nullptr (after reporting) when the file cannot be read or is not a clip at all.
std::shared_ptr<AnimationClip> loadClipFile(const std::string& name, ContentDiagnostics& diag);
std::shared_ptr<AnimationClip> parseClipJson(const nlohmann::json& j, const std::string& name,
                                             const std::string& label, ContentDiagnostics& diag);

} // namespace host
