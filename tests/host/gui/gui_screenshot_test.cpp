// The GUI drawn by the OpenGL renderer: a textured button and a label over a camera's picture,
// written as PNG and read back.
#include <filesystem>

#include "host/gui/gui.h"
#include "host/render/camera.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "tests/host/gui/gui_test_support.h"

namespace guitest {
namespace {

// A checked olive-and-sand plate, the kind of picture a menu button carries.
std::shared_ptr<host::Texture> plate() {
    auto t = std::make_shared<host::Texture>(64, 32, "plate");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            t->SetPixel(x, y,
                        ((x / 8 + y / 8) % 2) ? host::Color(0.42f, 0.45f, 0.2f)
                                              : host::Color(0.85f, 0.75f, 0.5f));
    t->Apply();
    return t;
}

struct MenuScreen : host::Behaviour {
    std::shared_ptr<host::Texture> picture = plate();
    void OnGUI() override {
        host::GUI::Button(host::Rect(100, 100, 256, 128), picture);
        host::GUI::Label(host::Rect(100, 260, 400, 60), "MISSION 1");
    }
};

class GuiScreenshot : public GuiWorld {
protected:
    void SetUp() override {
        std::string why;
        if (!host::offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        GuiWorld::SetUp();
    }
};

TEST_F(GuiScreenshot, TexturedButtonAndLabelAppearOverTheCamerasPicture) {
    auto& cam = host::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<host::Camera>();
    camera.clearFlags = host::CameraClearFlags::SolidColor;
    camera.backgroundColor = host::Color(0.1f, 0.1f, 0.3f, 1);
    host::GameObject::Create("menu").AddComponent<MenuScreen>();
    frame();
    const auto file = (std::filesystem::path(testing::TempDir()) / "gui_button_label.png").string();
    ASSERT_TRUE(host::renderToPng(world, file, 800, 600));
    auto png = host::readPng(file);
    ASSERT_TRUE(png);
    // Rows of the PNG run bottom-up like every texture: GUI y is 600 - 1 - row.
    auto at = [&](int x, int guiY) { return png->GetPixel(x, 600 - 1 - guiY); };
    host::Color background = at(5, 5);
    EXPECT_NEAR(background.b, 0.3f, 0.03f);
    // The button shows its picture: both colours of the checks inside its rectangle.
    bool olive = false, sand = false;
    for (int x = 120; x < 340; x += 3)
        for (int y = 120; y < 210; y += 3) {
            host::Color c = at(x, y);
            olive |= c.g > c.b + 0.15f && c.r < 0.55f;
            sand |= c.r > 0.7f && c.g > 0.6f && c.b < 0.6f;
        }
    EXPECT_TRUE(olive);
    EXPECT_TRUE(sand);
    // The label's letters are bright against the dark background somewhere along its line.
    int bright = 0;
    for (int x = 100; x < 400; ++x)
        for (int y = 262; y < 318; ++y)
            bright += at(x, y).grayscale() > 0.6f;
    EXPECT_GT(bright, 50);
    EXPECT_LT(bright, 300 * 56 / 2); // letters, not a filled box
}

} // namespace
} // namespace guitest
