// The SDL window backend on the offscreen video driver: events, screen size, screenshots.
#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/platform/backend.h"
#include "host/platform/sdl_event_sinks.h"
#include "host/render/gl_renderer.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

// Holds the world, the window options and a scratch folder for each test. The backend is a local
// in the tests, so it is destroyed before the world it was opened on.
class WindowBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name when its video part starts, so this must be set before a
        // backend is opened. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir_ = std::filesystem::path(testing::TempDir()) / "window_backend";
        std::filesystem::create_directories(dir_);
        options_.width = 480, options_.height = 270;
        options_.vsync = false;
    }
    // Options are handed over here, so a test must fill in options_ before calling this. The
    // result can be null where no window can be made, and the tests then skip instead of failing.
    std::unique_ptr<PlatformBackend> open() {
        auto b = makeWindowBackend(world_, options_);
        return b;
    }
    // One frame of the run loop.
    bool step(PlatformBackend& b) {
        // Events come first so that the frame after them can react, and the picture is presented
        // last. A quit seen here still lets this frame finish; the caller learns of it from the
        // return value.
        bool on = b.pumpEvents(world_);
        world_.frame(1.0 / 60);
        b.present(world_);
        return on;
    }
    World world_;
    WindowOptions options_;
    std::filesystem::path dir_;
};

TEST_F(WindowBackendTest, KeepsScreenSizeAndOpensLinksInTheBrowser) {
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    EXPECT_FALSE(b->isHeadless());
    step(*b);
    EXPECT_EQ(Screen::width(), 480);
    EXPECT_EQ(Screen::height(), 270);
    EXPECT_TRUE(world_.service<OpenedUrls>().openInBrowser);
}

TEST_F(WindowBackendTest, DeliversEventsToSinksAndStopsOnQuit) {
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    std::vector<Uint32> seen;
    world_.service<SdlEventSinks>().sinks.push_back([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    // SDL copies the event into its queue, and it stays there until the backend pumps events in
    // the next step.
    SDL_PushEvent(&key);
    EXPECT_TRUE(step(*b));
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_KEYDOWN)), seen.end());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Pumping directly reads the quit answer without running another frame.
    EXPECT_FALSE(b->pumpEvents(world_));
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_QUIT)), seen.end()) << "input sees the quit too";
}

TEST_F(WindowBackendTest, ScreenshotAtGameTimeMatchesTheOffscreenPicture) {
    std::string file = (dir_ / "shot.png").string();
    // The folder outlives a test run, and an old picture would break the check that nothing is
    // written too early.
    std::filesystem::remove(file);
    options_.screenshots = {{0.1, file}};
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    rendertest::buildCrateScene(world_);
    // Five frames reach 5/60 = 0.083 s, just short of the 0.1 s at which the picture is due.
    for (int i = 0; i < 5; ++i)
        step(*b);
    EXPECT_FALSE(std::filesystem::exists(file)) << "not before its time";
    // Six sums of 1/60 may land a hair under 0.1, and without the small margin the loop would run
    // a seventh frame.
    while (world_.time().time < 0.1 - 1e-9)
        step(*b);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(b->screenshotsMissing(), 0);
    auto shot = readPng(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 480);
    EXPECT_EQ(shot->height(), 270);
    Texture offscreen;
    ASSERT_TRUE(renderToTexture(world_, offscreen, 480, 270));
    size_t differing = 0;
    // Channel values may differ by up to 2 levels without being counted, which leaves room for
    // rounding. Fewer than one in a thousand may differ by more.
    for (size_t i = 0; i < offscreen.pixels().size(); ++i)
        differing += std::abs(int(offscreen.pixels()[i]) - int(shot->pixels()[i])) > 2;
    EXPECT_LT(differing, offscreen.pixels().size() / 1000) << "the window shows what offscreen drawing shows";
    // Two equally blank pictures would pass the comparison above, but a blank one has no blue sky
    // here.
    Color sky = shot->GetPixel(240, 265);
    EXPECT_GT(sky.b, sky.r + 0.2f);
}

TEST_F(WindowBackendTest, ScreenshotsNotOnDiskAreCounted) {
    // The first can be written, the second names a folder that was never created, and the third is
    // due at 100 s while the loop below ends near 0.1 s.
    options_.screenshots = {{0.05, (dir_ / "fine.png").string()},
                            {0.05, (dir_ / "no-such-folder" / "lost.png").string()},
                            {100, (dir_ / "too-late.png").string()}};
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    rendertest::buildCrateScene(world_);
    log::setCapture(true);
    while (world_.time().realtime < 0.1)
        step(*b);
    log::setCapture(false);
    EXPECT_EQ(b->screenshotsMissing(), 2) << "the unwritable one and the one whose time never came";
}

TEST_F(WindowBackendTest, ScreenshotsFallDueOnTheRunsClockAndF12FromAScriptTakesOne) {
    const auto shots = dir_ / "by_clock";
    // Pictures from an earlier run would otherwise be counted with the one F12 takes.
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    options_.dataDir = shots.string();
    options_.screenshots = {{0.2, (shots / "paused.png").string()}};
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    InputModule::of(world_);
    rendertest::buildCrateScene(world_);
    world_.time().timeScale = 0; // a dialog has stopped game time
    // Waiting on game time would never end, since a time scale of 0 holds it at 0. The wait
    // therefore uses realtime.
    while (world_.time().realtime < 0.2 - 1e-9)
        step(*b);
    EXPECT_EQ(world_.time().time, 0);
    EXPECT_TRUE(std::filesystem::exists(shots / "paused.png")) << "due by the run's clock, paused or not";

    ScriptedInput(world_).tapKey(KeyCode::F12);
    step(*b);
    size_t taken = 0;
    // The prefix keeps paused.png, which lies in the same folder, out of the count.
    for (const auto& entry : std::filesystem::directory_iterator(shots))
        taken += entry.path().filename().string().starts_with("screenshot-");
    EXPECT_EQ(taken, 1u) << "a scripted F12 takes one picture into the data directory";
}

// The colour at the middle of the window's own framebuffer, as the next swap would show it.
Color windowMiddle() {
    // Framebuffer 0 is the window's own. Drawing may have left another one bound for reading, and
    // the pixel would then come from there.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    uint8_t rgba[4] = {};
    glReadPixels(240, 135, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Color(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1);
}

TEST_F(WindowBackendTest, TheWindowShowsEachPictureOneFrameLateOrAtOnce) {
    auto b = open();
    if (!b) GTEST_SKIP() << "no window with an OpenGL context here";
    registerRenderTypes();
    Camera& cam = rendertest::addCamera({0, 1, -5}, {0, 1, 0});
    // With nothing but the clear colour on screen, a single pixel tells which frame is being
    // shown.
    cam.clearFlags = CameraClearFlags::SolidColor;
    struct Case {
        bool late;
        const char* what;
    };
    for (const Case& c : {Case{true, "one frame late"}, Case{false, "at once"}}) {
        SCOPED_TRACE(c.what);
        GlRendererOptions options;
        options.showOneFrameLate = c.late;
        // Each case gets a new renderer, so a picture held back by the late one cannot turn up in
        // the next case.
        RenderWorld::of(world_).setRenderer(makeGlRenderer(options));
        FrameRenderer& r = RenderWorld::of(world_).renderer();
        const Color frames[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
        for (size_t i = 0; i < 3; ++i) {
            cam.backgroundColor = frames[i];
            world_.frame(1.0 / 60);
            // The renderer presents directly, without the backend's step, and the pixel is read
            // straight afterwards.
            r.present(480, 270);
            const Color shown = windowMiddle();
            if (c.late && i == 0) continue; // nothing drawn before it
            // When late, frame 1 shows red and frame 2 shows green, each the colour set one frame
            // before. At once, frame 2 shows blue.
            const Color& want = frames[c.late ? i - 1 : i];
            EXPECT_NEAR(shown.r, want.r, 0.02f) << "frame " << i;
            EXPECT_NEAR(shown.g, want.g, 0.02f) << "frame " << i;
            EXPECT_NEAR(shown.b, want.b, 0.02f) << "frame " << i;
        }
    }
}

} // namespace
