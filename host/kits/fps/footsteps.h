#pragma once
// Footstep sounds of the player: one step per stride while walking on the ground, quieter when
// crouched, louder when sprinting; a splash in water. The level can change the loudness
// (dirtStepVol) for a stretch of ground.
#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"

namespace host {

class FPSWalker;

class Footsteps : public Behaviour {
public:
    static constexpr const char* typeName = "Footsteps";
    static void Reflect(TypeBuilder<Footsteps>& t) {
        t.field("dirtSteps", &Footsteps::dirtSteps);
        t.field("waterSteps", &Footsteps::waterSteps);
        t.field("dirtStepVol", &Footsteps::dirtStepVol);
        t.field("stride", &Footsteps::stride);
    }
    std::vector<std::shared_ptr<AudioClip>> dirtSteps, waterSteps;
    float dirtStepVol = 0.3f;
    float stride = 1.7f; // metres walked per step sound at a walk

    int stepsPlayed = 0;

    void Start() override;
    void Update() override;

private:
    Ref<FPSWalker> walker_;
    float walked_ = 0;
    int next_ = 0;
};

} // namespace host
