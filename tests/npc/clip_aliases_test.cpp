// Second names for a model's clips: each "alias=clip" entry becomes a state playing that clip;
// a malformed entry or an unknown clip is reported and skipped, a name the model already has stays.
#include "host/core/trace.h"
#include "npc/clip_aliases.h"
#include "npc_fixture.h"

namespace {

class ClipAliasesTest : public npctest::NpcTest {
protected:
    host::Animation& model(const std::vector<std::string>& aliases) {
        current().beginBatch();
        host::GameObject& go = makeAt("Model", {0, 0, 0});
        auto& anim = go.AddComponent<host::Animation>();
        anim.playAutomatically = false;
        anim.AddClip(testsupport::clip("soldier/run", 0.7f), "soldier/run");
        anim.AddClip(testsupport::clip("soldier/fire", 0.5f), "soldier/fire");
        anim.AddClip(testsupport::clip("idle", 2), "idle");
        go.AddComponent<game::ClipAliases>().aliases = aliases;
        current().endBatch();
        return anim;
    }
    int warnings() const {
        int n = 0;
        for (const auto& e : host::trace::capturedOf("log"))
            n += e.value("text", "").find("ClipAliases") != std::string::npos;
        return n;
    }
};

TEST_F(ClipAliasesTest, EntriesBecomeStatesOfTheNamedClips) {
    struct Case {
        const char* entry;
        const char* alias; // the state expected, or nullptr
        float length;
        int warnings;
    } cases[] = {
        {"run=soldier/run", "run", 0.7f, 0},  {"shoot=soldier/fire", "shoot", 0.5f, 0},
        {"idle=soldier/run", "idle", 2, 0}, // the model's own idle stays
        {"walk=soldier/walk", nullptr, 0, 1}, {"walk", nullptr, 0, 1},
        {"=soldier/run", nullptr, 0, 1},      {"walk=", nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        host::World fresh;
        host::trace::clearCaptured();
        host::Animation& anim = model({c.entry});
        EXPECT_EQ(anim.stateCount(), c.alias && std::string(c.alias) != "idle" ? 4 : 3);
        if (c.alias) {
            host::AnimationState* s = anim.state(c.alias);
            ASSERT_NE(s, nullptr);
            EXPECT_FLOAT_EQ(s->length(), c.length);
            EXPECT_TRUE(anim.Play(c.alias));
            EXPECT_TRUE(anim.IsPlaying(c.alias));
        }
        EXPECT_EQ(warnings(), c.warnings);
    }
}

} // namespace
