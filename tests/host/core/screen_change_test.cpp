#include "host/core/screen.h"
#include "tests/host/core/core_fixture.h"

namespace coretest {
namespace {

// Counts the screen changes it is told of and the size it saw each time.
class LayoutWatcher : public host::Behaviour {
public:
    static constexpr const char* typeName = "LayoutWatcher";
    static void Reflect(host::TypeBuilder<LayoutWatcher>&) {}
    std::vector<std::pair<int, int>> seen;
    void OnScreenSizeChanged() override { seen.emplace_back(host::Screen::width(), host::Screen::height()); }
};

class ScreenChange : public CoreTest {
protected:
    ScreenChange() { host::TypeRegistry::instance().add<LayoutWatcher>(); }
};

TEST_F(ScreenChange, EachChangeIsDeliveredOnceAndTheFirstSizeIsNot) {
    auto& watcher = host::GameObject::Create("hud").AddComponent<LayoutWatcher>();
    step(2);
    EXPECT_TRUE(watcher.seen.empty()); // the size a scene starts with is laid out in Start

    host::Screen::setSize(1024, 768);
    step(3);
    host::Screen::setOrientation(host::ScreenOrientation::Portrait);
    step();
    host::Screen::setSize(1024, 768); // the same size again is no change
    step();
    EXPECT_EQ(watcher.seen, (std::vector<std::pair<int, int>>{{1024, 768}, {1024, 768}}));
}

TEST_F(ScreenChange, DisabledAndInactiveBehavioursAreNotTold) {
    auto& off = host::GameObject::Create("off").AddComponent<LayoutWatcher>();
    off.setEnabled(false);
    host::GameObject& hidden = host::GameObject::Create("hidden");
    auto& inactive = hidden.AddComponent<LayoutWatcher>();
    hidden.SetActive(false);
    auto& on = host::GameObject::Create("on").AddComponent<LayoutWatcher>();
    step();
    host::Screen::setSize(800, 600);
    step();
    EXPECT_TRUE(off.seen.empty());
    EXPECT_TRUE(inactive.seen.empty());
    EXPECT_EQ(on.seen.size(), 1u);
}

} // namespace
} // namespace coretest
