// What --bot fps accepts after its name.
#include <gtest/gtest.h>

#include <string>

#include "app/bots/fps_bot.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace {

// Feeds request strings to a registry filled by registerFpsBot and checks whether a bot comes
// back. Each row of the table becomes a test with its own registry and world, so nothing carries
// over between rows. Just null or non-null is compared; the bot itself is never run.
struct RequestCase {
    const char* name;
    const char* request;
    bool made;
};
class FpsBotRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(FpsBotRequest, MakesABotOnlyForACountOfLevels) {
    host::BotRegistry registry;
    app::registerFpsBot(registry);
    host::World world;
    host::log::setCapture(true);
    host::log::clearCaptured();
    const bool made = registry.make(GetParam().request, world) != nullptr;
    host::log::setCapture(false);
    EXPECT_EQ(made, GetParam().made);
}

// The row's name becomes the test's suffix, which GoogleTest requires to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Requests, FpsBotRequest,
                         ::testing::Values(RequestCase{"plain", "fps", true},
                                           RequestCase{"two_levels", "fps:2", true},
                                           RequestCase{"zero", "fps:0", false},
                                           RequestCase{"negative", "fps:-1", false},
                                           RequestCase{"not_a_number", "fps:all", false},
                                           RequestCase{"trailing_text", "fps:2x", false},
                                           RequestCase{"empty_count", "fps:", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
