// The sniper bot on a game pad, on the real content, headless: how its request reads, and a
// failed mission restarted through the failure dialog by d-pad and A alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/bots/sniper_bot.h"
#include "app/register_app.h"
#include "host/app/bot.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/gui_focus.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "mission/game_manager.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using app::SniperBot;
using game::GameManager;

// One bot request and what should come of it. The counts and the pad flag matter just for requests
// that are made: the test returns before it compares them for a refused one.
struct RequestCase {
    const char* request;
    bool made;
    int missions;
    bool pad;
};
// GoogleTest finds this by argument-dependent lookup and prints the request as the parameter,
// instead of a dump of the struct's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.request; }

class SniperBotRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(SniperBotRequest, ReadsTheMissionCountAndThePad) {
    const RequestCase& c = GetParam();
    host::BotRegistry registry;
    app::registerSniperBot(registry);
    host::World world;
    // Capture spans just the making of the bot and is cleared afterwards, so that lines logged for
    // a refused request do not stay for later tests.
    host::log::setCapture(true);
    auto bot = registry.make(c.request, world);
    host::log::setCapture(false);
    host::log::clearCaptured();
    ASSERT_EQ(bot != nullptr, c.made) << c.request;
    if (!bot) return;
    // The cast to a reference throws std::bad_cast if the registry made another kind of bot, which
    // fails the test.
    const auto& options = dynamic_cast<SniperBot&>(*bot).options();
    EXPECT_EQ(options.missionsToPlay, c.missions) << c.request;
    EXPECT_EQ(options.padDialogs, c.pad) << c.request;
}

// A plain "sniper" gives a count of 0, yet an explicit 0 is refused. The pad word has to come
// last: "sniper:2:pad" is made, "sniper:pad:2" is not.
INSTANTIATE_TEST_SUITE_P(Requests, SniperBotRequest,
                         ::testing::Values(RequestCase{"sniper", true, 0, false},
                                           RequestCase{"sniper:3", true, 3, false},
                                           RequestCase{"sniper:pad", true, 0, true},
                                           RequestCase{"sniper:2:pad", true, 2, true},
                                           RequestCase{"sniper:0:pad", false, 0, false},
                                           RequestCase{"sniper:xpad", false, 0, false},
                                           RequestCase{"sniper:pad:2", false, 0, false}));

class PadRestart : public ::testing::Test {
protected:
    PadRestart() {
        host::registerHostTypes();
        app::registerApp();
        host::log::setEcho(false);
    }
    // The echo comes back on here, and so also after a skip or a failed assertion.
    ~PadRestart() override { host::log::setEcho(true); }

    testsupport::CapturedRun captured;
    host::World world;
};

TEST_F(PadRestart, TheBotRestartsAFailedMissionWithTheDpadAndA) {
    host::ContentDiagnostics diag;
    ASSERT_TRUE(host::Project::load(diag));
    auto list = host::loadSceneList("sniper", diag);
    if (!list) GTEST_SKIP() << "no sniper campaign content";
    host::AppOptions options;
    options.headless = true;
    host::installHostModules(world, options);
    SniperBot bot(world, {.missionsToPlay = 0, .firstMission = 1, .padDialogs = true});
    host::installSceneList(world, std::move(*list));
    // The same settings and scene that Campaign::startAtMission uses for mission 1.
    host::PlayerPrefs::SetInt("levelno", 1);
    host::PlayerPrefs::SetInt("levelno_4", 4);
    world.requestScene({2, {}});
    // The bot acts before each frame, so that its input is there when that frame runs.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.beforeFrame();
            world.frame(1.0 / 60);
        }
    };
    step(60);
    ASSERT_TRUE(bot.seen().hud) << "the mission has not started";
    GameManager::MAX_HEALTH = 0; // shot down: the failure dialog comes up
    int loads = 0;
    bool focusShown = false; // the pad's focus ring came up on the dialog
    // The first load is the mission requested above, the second its restart. The limit is 1200
    // frames, 20 s at 60 a second.
    for (int i = 0; i < 60 * 20 && loads < 2; ++i) {
        step(1);
        // Latched, because the ring need not be visible any more once the dialog is gone.
        focusShown = focusShown || host::GUIFocus::visible();
        loads = int(host::trace::capturedOf("scene_load").size());
    }
    // Fatal, since the next line reads the first element.
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_FALSE(bot.results()[0].won);
    ASSERT_EQ(loads, 2) << "the failure dialog's restart was never pressed";
    const auto scenes = host::trace::capturedOf("scene_load");
    EXPECT_EQ(scenes[1].value("index", -1), 2) << "restart reloads the mission";
    EXPECT_TRUE(focusShown) << "the dialog was not worked with the pad";
    step(60);
    // Health is a static, so the 0 written above would survive a reload that did not reset it. The
    // bound leaves room for damage in the second just played.
    EXPECT_GT(GameManager::MAX_HEALTH, 900) << "the restarted mission did not give the health back";
    EXPECT_TRUE(bot.seen().hud) << "the restarted mission is not being played";
    // The failure dialog stops game time, so a restart has to set it running again.
    EXPECT_EQ(host::Time::timeScale(), 1);
}

} // namespace
