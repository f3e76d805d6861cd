// The bot registry: names on the command line reach the kind registered under them, with the
// text after the colon, and an unknown name is refused with the names there are.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/app/bot.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace {

using namespace host;

// Keeps the argument it was made with and does nothing else, so a test can cast the made Bot back
// and see exactly what text the registry handed to the kind.
class StubBot : public Bot {
public:
    explicit StubBot(std::optional<std::string> argument) : argument(std::move(argument)) {}
    void beforeFrame() override {}
    std::string account() const override { return "stub"; }
    // Unset and empty are different answers: "stub" leaves this unset, while "stub:" sets it to
    // "".
    std::optional<std::string> argument;
};

// Puts the name into the usage text as well, so a refusal that lists the kinds shows which of them
// were registered, and in what order.
BotKind stubKind(const std::string& name) {
    return {name, name + ", or " + name + ":TEXT",
            [](World&, const std::optional<std::string>& argument) -> std::unique_ptr<Bot> {
                // The one argument the kind itself turns down. It logs its own line and returns
                // null, and the test wants a single line, so the registry must pass the null on
                // without adding another.
                if (argument && *argument == "bad") {
                    log::error("stub: bad argument");
                    return nullptr;
                }
                return std::make_unique<StubBot>(argument);
            }};
}

struct SpecCase {
    const char* request;
    bool made;
    std::optional<std::string> argument; // what the kind was given, when made
    const char* logged;                  // part of the one error line, when not made
};

class BotRegistryMakes : public testing::TestWithParam<SpecCase> {};

TEST_P(BotRegistryMakes, TheKindNamedBeforeTheColon) {
    const SpecCase& c = GetParam();
    BotRegistry registry;
    registry.add(stubKind("stub"));
    registry.add(stubKind("other"));
    World world;
    log::setCapture(true);
    // Cleared just before make, so the lines counted below belong to this request alone.
    log::clearCaptured();
    auto bot = registry.make(c.request, world);
    const auto lines = log::captured();
    log::setCapture(false);
    // Fatal on a mismatch, because the branch below dereferences the bot.
    ASSERT_EQ(bot != nullptr, c.made) << c.request;
    if (c.made) {
        EXPECT_EQ(dynamic_cast<StubBot&>(*bot).argument, c.argument) << c.request;
        EXPECT_TRUE(lines.empty());
    } else {
        ASSERT_EQ(lines.size(), 1u) << c.request;
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << lines[0].text;
    }
}

// Only the first colon divides a request: "other:a:b" reaches "other" with "a:b". Names match by
// case, so "Stub" is unknown, and so is an empty request.
INSTANTIATE_TEST_SUITE_P(Requests, BotRegistryMakes,
                         testing::Values(SpecCase{"stub", true, std::nullopt, ""},
                                         SpecCase{"stub:3", true, "3", ""}, SpecCase{"stub:", true, "", ""},
                                         SpecCase{"other:a:b", true, "a:b", ""},
                                         SpecCase{"stub:bad", false, std::nullopt, "stub: bad argument"},
                                         SpecCase{"nobody", false, std::nullopt,
                                                  "there is: stub, or stub:TEXT; other, or other:TEXT"},
                                         SpecCase{"", false, std::nullopt, "no such bot"},
                                         SpecCase{"Stub", false, std::nullopt, "no such bot"}));

TEST(BotRegistry, AKindOfTheSameNameReplacesTheFirstAndUsageListsEachOnce) {
    BotRegistry registry;
    EXPECT_EQ(registry.usage(), "none");
    registry.add(stubKind("stub"));
    // Same name and same maker with a different usage text, so the text printed next tells which
    // of the two entries was kept.
    registry.add({"stub", "stub only", stubKind("stub").make});
    EXPECT_EQ(registry.usage(), "stub only");
    EXPECT_EQ(registry.kinds().size(), 1u);
}

} // namespace
