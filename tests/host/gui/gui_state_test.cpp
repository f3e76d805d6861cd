#include "host/gui/gui.h"
#include "tests/host/gui/gui_test_support.h"

namespace guitest {
namespace {

// Leaves the GUI tinted and disabled, as a careless behaviour would.
struct Tinter : host::Behaviour {
    void OnGUI() override {
        host::GUI::color = host::Color::red();
        host::GUI::enabled = false;
        host::GUI::depth = 5;
    }
};

// Records the GUI state it finds at the start of each of its passes.
struct Reader : host::Behaviour {
    std::vector<host::Color> colors;
    std::vector<bool> enabled;
    void OnGUI() override {
        colors.push_back(host::GUI::color);
        enabled.push_back(host::GUI::enabled);
    }
};

class GuiState : public GuiWorld {};

TEST_F(GuiState, EachBehaviourStartsFromTheDefaultsWhateverTheOneBeforeLeft) {
    host::GameObject::Create("tinter").AddComponent<Tinter>();
    auto& reader = host::GameObject::Create("reader").AddComponent<Reader>();
    down(10, 10);
    frame();
    ASSERT_GE(reader.colors.size(), 2u); // the pointer pass, then layout and repaint
    for (size_t i = 0; i < reader.colors.size(); ++i) {
        EXPECT_EQ(reader.colors[i], host::Color::white()) << "pass " << i;
        EXPECT_TRUE(reader.enabled[i]) << "pass " << i;
    }
}

} // namespace
} // namespace guitest
