// A soldier whose senses a level's alarm zone has widened: once the player steps into the zone
// he sees and fires from as far as the zone says, and no farther.
#include <string>

#include "level/slow_movement.h"
#include "level/soldier_trig.h"
#include "npc_fixture.h"

namespace {

using game::AI;

enum class Zone { None, Alarm55, Gravel60 };

struct AlertedCase {
    Zone zone;
    float distance; // of the player straight ahead of the soldier
    bool fires;
};

class AiAlerted : public npctest::NpcTest {};

TEST_F(AiAlerted, AnAlertedSoldierFiresFromAsFarAsTheZoneSaysAndNoFarther) {
    const AlertedCase cases[] = {
        {Zone::None, 20, false},    {Zone::None, 50, false},    {Zone::Alarm55, 50, true},
        {Zone::Alarm55, 58, false}, {Zone::Gravel60, 58, true}, {Zone::Gravel60, 64, false},
    };
    for (const AlertedCase& c : cases) {
        SCOPED_TRACE("zone " + std::to_string(int(c.zone)) + " at " + std::to_string(c.distance));
        host::World fresh;
        ground();
        player({0, 0, c.distance});
        AI& ai = soldier({}, [](AI& a) { a.runSpeed = 1; });
        host::GameObject& zone = makeAt("Zone", {0, 1, c.distance});
        auto& box = zone.AddComponent<host::BoxCollider>();
        box.setSize({4, 2, 4});
        box.setIsTrigger(true);
        if (c.zone == Zone::Alarm55) zone.AddComponent<game::soldierTrig>().soldTrig = &ai.gameObject();
        if (c.zone == Zone::Gravel60) zone.AddComponent<game::SlowMovement>().enemy1 = &ai.gameObject();
        run(2.5); // the zone reports the player at once; the soldier looks at 0.75 s and attacks
        EXPECT_EQ(rifleOf(ai)->shots > 0, c.fires);
    }
}

} // namespace
