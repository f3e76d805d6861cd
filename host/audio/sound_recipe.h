#pragma once
// Sounds made from a description instead of recorded samples (content/sounds/NAME.json):
// layers of tones and noise, each with a pitch sweep, an envelope, an optional filter sweep,
// tremolo and vibrato, repeated at an interval or played as a sequence of notes; the layers are
// summed, scaled and optionally saturated.
//
//   {"length": 0.4, "gain": 0.9, "drive": 1.5, "seed": 3,
//    "layers": [{"wave": "noise", "duration": 0.3,
//                "envelope": {"attack": 0.001, "decay": 0.06},
//                "filter": {"type": "lowpass", "cutoff": 6000, "cutoffEnd": 600}},
//               {"wave": "sine", "frequency": 140, "frequencyEnd": 45, "duration": 0.2}]}
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/audio/audio_clip.h"
#include "host/scene/content_file.h"

namespace host {

// Renders a recipe; faults are reported against `file` with their JSON path. Returns nullptr
// only when nothing sensible can be made (a faulty layer is left out, the rest still plays).
std::shared_ptr<AudioClip> renderSoundRecipe(const std::string& name, const nlohmann::json& recipe,
                                             const std::string& file, ContentDiagnostics& diag);

} // namespace host
