#pragma once
// A stretch of loud ground near a soldier: when the player walks in, the soldier wired to it
// sees, hears and fires from 60 m, and footsteps on this ground ring out at 0.65 while the
// player is on it; leaving turns them down to 0.1.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class Footsteps;
}

namespace game {

class SlowMovement : public host::Behaviour {
public:
    static constexpr const char* typeName = "SlowMovement";
    static void Reflect(host::TypeBuilder<SlowMovement>& t) {
        t.field("enemy1", &SlowMovement::enemy1);
        t.field("fps", &SlowMovement::fps);
    }

    static constexpr float kAlertRange = 60;        // metres, for seeing, hearing and firing
    static constexpr float kLoudStepVolume = 0.65f; // footstep loudness on this ground
    static constexpr float kQuietStepVolume = 0.1f; // after the player has left it

    host::Ref<host::GameObject> enemy1; // a soldier carrying AI
    host::Ref<host::GameObject> fps;    // the player, with the kit's footsteps

    void Start() override;
    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerExit(host::Collider& other) override;

private:
    host::Ref<host::Footsteps> footsteps_;
};

} // namespace game
