#pragma once
// Per-mission set-up of a sniper mission scene: chooses which of the wave spawners' four tables
// is in force by storing "chkforgunselection" when the scene wakes, before any spawner starts.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class CampaignSetup : public host::Behaviour {
public:
    static constexpr const char* typeName = "CampaignSetup";
    static void Reflect(host::TypeBuilder<CampaignSetup>& t) {
        t.field("gunSelection", &CampaignSetup::gunSelection);
    }

    int gunSelection = 1; // wave table 1 to 4; anything else is logged and stores nothing

    void Awake() override;
};

} // namespace game
