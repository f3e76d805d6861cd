#pragma once
// Loading a sound by name from the content root: sounds/NAME.wav when it exists, else the
// recipe sounds/NAME.json.
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"

namespace host {

std::shared_ptr<AudioClip> loadSound(const std::string& name, ContentDiagnostics& diag);
// Renders every recipe under content/sounds that the baked-asset cache does not hold yet, on
// `threads` threads, and stores the clean ones there for the loads that follow. Nothing happens
// without a cache folder. Returns how many recipes were rendered.
size_t bakeSoundRecipes(int threads);
// The same work as jobs, to be run together with other kinds' (runBakeJobs).
std::vector<BakeJob> soundBakeJobs();

} // namespace host
