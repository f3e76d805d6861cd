#pragma once
// Fires the gunship's guns in bursts for the showroom the way the mission does: a shot only
// when the gun's "Fire" clip has ended (its length is the interval), the muzzle flashes on for
// a moment, the barrels spun up by each shot and slowing down between them.
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace sandbox {

class ShowroomGunner : public host::Behaviour {
public:
    static constexpr const char* typeName = "ShowroomGunner";
    static void Reflect(host::TypeBuilder<ShowroomGunner>& t) {
        t.field("guns", &ShowroomGunner::guns);
        t.field("flashes", &ShowroomGunner::flashes);
        t.field("barrels", &ShowroomGunner::barrels);
        t.field("burst", &ShowroomGunner::burst);
        t.field("pause", &ShowroomGunner::pause);
        t.field("flashTime", &ShowroomGunner::flashTime);
    }

    // Paths from this object: guns (each with an Animation holding "Fire"), muzzle-flash
    // renderers, and barrel clusters turned about their own y axis.
    std::vector<std::string> guns, flashes, barrels;
    float burst = 1.2f; // seconds of firing
    float pause = 1.8f; // seconds of quiet between bursts
    float flashTime = 0.05f;

    void Start() override;
    void Update() override;

    int shots() const { return shots_; }

private:
    void setFlashes(bool on);
    float clock_ = 0, flashLeft_ = 0, spin_ = 0;
    int shots_ = 0;
};

} // namespace sandbox
