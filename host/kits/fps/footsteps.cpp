/*
 * Adds up the distance walked each frame and plays a step sound when a stride is complete. The
 * walker fetched at start supplies speed, ground contact, water and stance; without one, nothing
 * plays.
 */
#include "host/kits/fps/footsteps.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/kits/fps/fps_walker.h"

namespace host {

void Footsteps::Start() { walker_ = GetComponent<FPSWalker>(); }

void Footsteps::Update() {
    if (FpsShared::gamePaused || !walker_) return;
    FPSWalker& w = *walker_;
    if ((!w.grounded && !w.inWater) || w.swimming) {
        // Drops the partial stride, so the first step after landing comes a full stride later.
        walked_ = 0;
        return;
    }
    walked_ += w.speed() * Time::deltaTime();
    // With a stride of 1.7, steps fall every 2.125 m sprinting and every 1.36 m crouched or prone.
    float strideNow = w.sprintActive ? stride * 1.25f : w.crouched || w.prone ? stride * 0.8f : stride;
    if (walked_ < strideNow) return;
    walked_ = 0;
    const auto& set = w.inWater && !waterSteps.empty() ? waterSteps : dirtSteps;
    if (set.empty()) return;
    float vol = dirtStepVol * (w.sprintActive ? 1.4f : w.crouched || w.prone ? 0.4f : 1.0f);
    // Clips play in turn: a set of 3 gives 0, 1, 2, 0.
    const auto& clip = set[size_t(next_++) % set.size()];
    if (clip) AudioSource::PlayClipAtPoint(clip, transform().position(), vol);
    ++stepsPlayed;
}

} // namespace host
