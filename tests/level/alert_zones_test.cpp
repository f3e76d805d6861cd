// Volumes that alert a soldier: soldierTrig widens his senses to 55 m, SlowMovement to 60 m and
// also sets how loud the player's footsteps ring on its ground.
#include <string>

#include "host/kits/fps/footsteps.h"
#include "level/slow_movement.h"
#include "level/soldier_trig.h"
#include "level_fixture.h"
#include "npc/ai.h"

namespace {

using game::AI;
using game::SlowMovement;
using game::soldierTrig;

// Field order matters: the case table fills it by position as attack, listen, shoot.
struct Ranges {
    float attack, listen, shoot;
};

class AlertZones : public leveltest::LevelTest {
protected:
    // The soldier stands at z 40, far outside a zone that reaches from -2 to 2, so he cannot enter
    // it himself.
    AI& soldier() {
        host::GameObject& go = makeAt("Soldier", {0, 0, 40});
        return go.AddComponent<AI>();
    }
    static Ranges of(const AI& ai) { return {ai.attackRange, ai.listenRange, ai.shootRange}; }
};

TEST_F(AlertZones, OnlyThePlayerAlertsTheWiredSoldier) {
    struct Case {
        const char* zone;
        const char* tag;
        Ranges expected;
    };
    // What an unalerted soldier has; a row that expects it says that the entry had no effect.
    const Ranges usual{30, 30, 15};
    // The lower-case "player" row shows that the tag is matched with regard to case.
    const Case cases[] = {
        {"soldierTrig", "Player", {55, 55, 55}}, {"soldierTrig", "NPCs", usual},
        {"soldierTrig", "player", usual},        {"SlowMovement", "Player", {60, 60, 60}},
        {"SlowMovement", "NPCs", usual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " entered by " + c.tag);
        // A World per case keeps earlier soldiers and zones out, and the cleared trace lets the
        // PlayerEntered count start at zero.
        host::World scene;
        host::trace::clearCaptured();
        AI& ai = soldier();
        host::GameObject& zone = volume("Zone", {0, 1, 0}, {4, 2, 4});
        if (std::string(c.zone) == "soldierTrig")
            zone.AddComponent<soldierTrig>().soldTrig = &ai.gameObject();
        else
            zone.AddComponent<SlowMovement>().enemy1 = &ai.gameObject();
        frame();
        walkIn(c.tag, {0, 1, 0});
        const Ranges got = of(ai);
        EXPECT_FLOAT_EQ(got.attack, c.expected.attack);
        EXPECT_FLOAT_EQ(got.listen, c.expected.listen);
        EXPECT_FLOAT_EQ(got.shoot, c.expected.shoot);
        if (std::string(c.zone) == "soldierTrig") {
            EXPECT_EQ(logged("PlayerEntered"), std::string(c.tag) == "Player" ? 1 : 0);
        }
    }
}

// The crate has no AI to widen. The entry is still logged, and a single warning names the crate.
TEST_F(AlertZones, AZoneWiredToSomethingThatIsNoSoldierSaysSoAndGoesOn) {
    host::GameObject& crate = makeAt("Crate", {0, 0, 40});
    volume("Zone", {0, 1, 0}, {4, 2, 4}).AddComponent<soldierTrig>().soldTrig = &crate;
    frame();
    walkIn("Player", {0, 1, 0});
    EXPECT_EQ(logged("PlayerEntered"), 1);
    int warnings = 0;
    // The defaults given to value() let events without a level or text be passed over.
    for (const auto& e : host::trace::capturedOf("log"))
        warnings += e.value("level", "") == "warning" &&
                    e.value("text", "").find("'Crate' has no AI") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AlertZones, FootstepsRingOutOnTheGroundUntilThePlayerLeavesIt) {
    // The wired player stands at z -30 and stays there; the walkers are separate objects. The
    // loudness thus changes on the object in fps, not on whoever enters.
    host::GameObject& player = makeAt("FPS player", {0, 0, -30});
    auto& steps = player.AddComponent<host::Footsteps>();
    host::GameObject& zone = volume("Loud ground", {0, 1, 0}, {4, 2, 4});
    zone.AddComponent<SlowMovement>().fps = &player;
    frame();
    const float before = steps.dirtStepVol;

    // A soldier's steps on the ground change the player's loudness too; his leaving does not.
    host::GameObject& soldierWalker = walkIn("NPCs", {0, 1, 0});
    EXPECT_FLOAT_EQ(steps.dirtStepVol, 0.65f);
    walkOut(soldierWalker);
    EXPECT_FLOAT_EQ(steps.dirtStepVol, 0.65f);

    // Puts the old loudness back, so the player's entry has to set 0.65 itself and cannot pass on
    // what the soldier left behind.
    steps.dirtStepVol = before;
    host::GameObject& playerWalker = walkIn("Player", {0, 1, 0});
    EXPECT_FLOAT_EQ(steps.dirtStepVol, 0.65f);
    walkOut(playerWalker);
    // Leaving sets the fixed value 0.1; it is not compared with the loudness noted at the start.
    EXPECT_FLOAT_EQ(steps.dirtStepVol, 0.1f);
}

} // namespace
