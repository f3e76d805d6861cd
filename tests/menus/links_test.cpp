// Links come from the scene data and leave the game only as plain web links.
#include "menus/menu_korvex.h"
#include "menus/true_false.h"
#include "tests/menus/menu_test_support.h"

namespace {

struct LinkCase {
    const char* name;
    // A std::string and not a C string, because one case contains a NUL character that would end a
    // C string early.
    std::string url;
    bool opened;
};

class LinkTest : public menustest::MenuWorld, public ::testing::WithParamInterface<LinkCase> {
protected:
    // Headless runs log what would go to the desktop's opener, and refuse the rest.
    bool reachedOpener(const std::string& url) const {
        // The whole address is part of the searched text, so a shortened or altered one does not
        // count as opened.
        return logged("OpenURL: " + url, host::LogLevel::Info);
    }
    bool refused() const { return logged("not opening", host::LogLevel::Warning); }
};

TEST_P(LinkTest, MoreGamesButtonHandsOnlyWebLinksToTheOpener) {
    const LinkCase& c = GetParam();
    auto& menu = makeMenu<game::Menu_Korvex>();
    menu.moreGamesLink = c.url;
    frame();
    clickAt(menu.layout().moreGames());
    // The service records the request whether or not the address is accepted, so this holds for
    // refused links too; the two log checks below tell the outcomes apart.
    EXPECT_EQ(world.service<host::OpenedUrls>().urls, std::vector<std::string>{c.url})
        << "passed on unchanged";
    EXPECT_EQ(reachedOpener(c.url), c.opened);
    EXPECT_EQ(refused(), !c.opened);
}

// Calls the operation directly and runs no frame, so the decision must be logged within the call
// itself.
TEST_P(LinkTest, BoundLinkOperationHandsOnlyWebLinksToTheOpener) {
    const LinkCase& c = GetParam();
    auto& tf = host::GameObject::Create("Rate").AddComponent<game::TrueFalse>();
    tf.link(c.url);
    EXPECT_EQ(reachedOpener(c.url), c.opened);
    EXPECT_EQ(refused(), !c.opened);
}

// The scheme alone does not decide: an https address with a space, a newline or another control
// character is refused as well. The NUL case passes the length 21, the 20 visible characters plus
// the NUL, since the literal would otherwise stop before it.
INSTANTIATE_TEST_SUITE_P(
    Urls, LinkTest,
    ::testing::Values(LinkCase{"https", "https://example.org/store?id=rotorfire&x=1", true},
                      LinkCase{"http", "http://example.org/privacy", true},
                      LinkCase{"file", "file:///etc/passwd", false},
                      LinkCase{"javascript", "javascript:alert(1)", false},
                      LinkCase{"leading_dash", "--help https://example.org", false},
                      LinkCase{"dash_option", "-https://example.org", false},
                      LinkCase{"newline", "https://example.org/\nrm -rf ~", false},
                      LinkCase{"space", "https://example.org/ --new-window", false},
                      LinkCase{"escape_char", std::string("https://example.org/\x1b[31m"), false},
                      LinkCase{"nul", std::string("https://example.org/\0x", 21), false}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain fixture, because GoogleTest does not let TEST_F use one that takes parameters.
class EmptyLinkTest : public menustest::MenuWorld {};

TEST_F(EmptyLinkTest, EmptyMoreGamesLinkIsOnlyLogged) {
    auto& menu = makeMenu<game::Menu_Korvex>();
    frame();
    clickAt(menu.layout().moreGames());
    // Unlike a refused address, an empty link is not even recorded as a request.
    EXPECT_TRUE(world.service<host::OpenedUrls>().urls.empty());
    EXPECT_TRUE(logged("no link is set", host::LogLevel::Warning));
}

} // namespace
