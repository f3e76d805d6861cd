// The gate of the third level: the first thing through its volume decides whether it opens, it
// opens at most once per visit, and nowhere else does it open at all.
#include <vector>

#include "level/gate_operner.h"
#include "level_fixture.h"

namespace {

using game::gateOperner;
using host::Vector3;

// Tests call build() themselves, since the level number differs between them and has to be set
// before the opener's first frame. passThrough() then sends walkers through the zone, and the
// result is read from the gate's animation, the captured trace and the opener's entry count.
class GateTest : public leveltest::LevelTest {
protected:
    void build(int sceneIndex) {
        host::World::require().sceneIndex = sceneIndex;
        gateObject = &makeAt("Gate", {0, 0, 10});
        gateClips = &gateObject->AddComponent<host::Animation>();
        // With automatic play on, the default clip could start by itself and opened() would be
        // true without the opener.
        gateClips->playAutomatically = false;
        gateClips->clip = testsupport::clip("GateOpen", 2); // the gate's default clip
        gateClips->AddClip(gateClips->clip, "GateOpen");
        host::GameObject& zone = volume("GateZone", {0, 1, 0}, {4, 2, 4});
        zone.AddComponent<host::AudioSource>();
        opener = &zone.AddComponent<gateOperner>();
        opener->gate = gateObject;
        opener->doorOpenClose = testsupport::sound("DoorOpenClose");
        frame();
    }
    // An object with that tag walks into the volume and out again.
    void passThrough(const std::string& tag) {
        // The zone spans x from -2 to 2, so a walker one metre wide is clear of it at both 10 and
        // -10. The frame at the start position lets it exist outside before it enters.
        host::GameObject& walker = mover("Walker " + tag, tag, {10, 1, 0});
        frame();
        walker.transform().setPosition({0, 1, 0});
        frames(2);
        walker.transform().setPosition({-10, 1, 0});
        frames(2);
    }
    // True only while the clip plays, so it tells nothing about an opening whose clip has been
    // stopped.
    bool opened() const { return gateClips->IsPlaying("GateOpen"); }

    host::GameObject* gateObject = nullptr;
    host::Animation* gateClips = nullptr;
    gateOperner* opener = nullptr;
};

TEST_F(GateTest, OnlyAPlayerOrSoldierEnteringFirstInTheThirdLevelOpensTheGate) {
    struct Case {
        const char* what;
        int scene;
        std::vector<std::string> entering; // tags, in order
        bool opens;
    };
    const Case cases[] = {
        {"player first", 3, {"Player"}, true},
        {"soldier first", 3, {"NPCs"}, true},
        {"crate first, then the player", 3, {"Untagged", "Player"}, false},
        {"animal first, then a soldier", 3, {"Animal", "NPCs"}, false},
        {"player in another level", 2, {"Player"}, false},
        {"player in the first level", 1, {"Player", "Player"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        // The capture belongs to the fixture and outlasts a row's World. Uncleared, the soldier
        // row would count the player row's opening too and find two.
        host::trace::clearCaptured();
        build(c.scene);
        for (const auto& tag : c.entering)
            passThrough(tag);
        EXPECT_EQ(opened(), c.opens);
        EXPECT_EQ(logged("door Opened"), c.opens ? 1 : 0);
        const auto sounds = soundsOf("DoorOpenClose");
        // Asserted rather than expected, because sounds[0] is read next and must exist.
        ASSERT_EQ(sounds.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_FLOAT_EQ(sounds[0].value("volume", 0.0f), 0.4f);
        }
        // Entries count in level 3 even when the gate stays shut: crate then player gives 2
        // entries and no opening. In other levels the count stays 0.
        EXPECT_EQ(opener->entries(), c.scene == 3 ? int(c.entering.size()) : 0);
    }
}

TEST_F(GateTest, TheGateOpensOnceHoweverOftenThePlayerComesBack) {
    build(3);
    passThrough("Player");
    ASSERT_TRUE(opened());
    // Stopping the clip makes opened() false, so a true result after the later visits could only
    // come from a second start.
    gateClips->Stop();
    passThrough("Player");
    passThrough("NPCs");
    EXPECT_FALSE(opened());
    EXPECT_EQ(logged("door Opened"), 1);
    EXPECT_EQ(soundsOf("DoorOpenClose").size(), 1u);
}

} // namespace
