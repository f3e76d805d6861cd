#pragma once
// Loading a sound by name from the content root: sounds/NAME.wav when it exists, else the
// recipe sounds/NAME.json.
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/scene/content_file.h"

namespace host {

std::shared_ptr<AudioClip> loadSound(const std::string& name, ContentDiagnostics& diag);

} // namespace host
