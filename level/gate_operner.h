#pragma once
// A gate that opens once. In the third level the first thing to enter the gate's volume decides:
// the player or a soldier (tagged "Player" or "NPCs") opens it, anything else keeps it shut for
// the rest of the visit. Later entries change nothing.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AudioClip;
}

namespace game {

class gateOperner : public host::Behaviour {
public:
    static constexpr const char* typeName = "gateOperner";
    static void Reflect(host::TypeBuilder<gateOperner>& t);

    static constexpr int kGateSceneIndex = 3;
    static constexpr float kDoorSoundVolume = 0.4f;

    host::Ref<host::GameObject> gate; // plays its default clip to open
    std::shared_ptr<host::AudioClip> doorOpenClose;

    void OnTriggerEnter(host::Collider& other) override;

    int entries() const { return a; }

private:
    int a = 0; // entries counted in the gate's level
};

} // namespace game
