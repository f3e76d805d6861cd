// The windowed backend: an SDL2 window with an OpenGL 3.3 core context. With no display, SDL's
// offscreen video driver (EGL) gives the same pictures, which is how screenshots are taken on
// machines without one (SDL_VIDEODRIVER=offscreen).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/platform/backend.h"
#include "host/platform/sdl_event_sinks.h"
#include "host/render/frame_renderer.h"
#include "host/render/gl_context.h"
#include "host/render/gl_renderer.h"
#include "host/render/png_io.h"
#include "host/render/render_world.h"
#include "host/storage/data_dir.h"

namespace host {
namespace {

// The two flags differ when a shot fails: taken stops further attempts, while written stays false
// so that screenshotsMissing still counts it.
struct PendingShot {
    double time;
    std::string file;
    bool taken = false;
    bool written = false;
};

// Owns the window and the GL context, and refers to a World that must live longer. In each frame
// pumpEvents drains SDL's queue and settles the screen state, nextFrameTime measures the time
// since its last call, and present saves due screenshots before showing the picture.
class WindowBackend : public PlatformBackend {
public:
    WindowBackend(World& world, SDL_Window* window, SDL_GLContext context, const WindowOptions& options)
        : world_(world), window_(window), context_(context), dataDir_(options.dataDir),
          lastFullscreen_(options.fullscreen) {
        for (const auto& s : options.screenshots)
            shots_.push_back({s.time, s.file});
        // Stable, so shots asked for at the same time are written in the order given.
        std::stable_sort(shots_.begin(), shots_.end(),
                         [](const PendingShot& a, const PendingShot& b) { return a.time < b.time; });
        counter_ = SDL_GetPerformanceCounter();
    }

    // The backend must not outlive its World: the World's renderer goes with the context.
    ~WindowBackend() override {
        // The renderer may release GL objects as it goes, which needs this context current; hence
        // renderer, context and window are taken down in that order.
        SDL_GL_MakeCurrent(window_, context_);
        RenderWorld::of(world_).setRenderer(nullptr);
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
    }

    bool pumpEvents(World& world) override {
        SDL_Event e;
        const SdlEventSinks& sinks = world.service<SdlEventSinks>();
        while (SDL_PollEvent(&e)) {
            handle(e);
            sinks.deliver(e);
        }
        // Done once the queue is empty, so the size and full-screen state include whatever this
        // frame's events changed.
        syncScreen(world);
        return !quit_;
    }

    double nextFrameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - counter_) / double(SDL_GetPerformanceFrequency());
        counter_ = now;
        // A stall of 3 s counts as 0.25 s, which spares the game a huge step, and the lower limit
        // keeps the frame time above zero.
        return std::clamp(dt, 1e-4, 0.25);
    }

    void present(World& world) override {
        FrameRenderer& r = RenderWorld::of(world).renderer();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // Pixels are read before the picture is presented and the buffers are swapped.
        takeDueShots(world, r);
        // The renderer is offered the swap and may take it over. When it does, swapping here as
        // well would swap twice for one frame.
        const bool rendererSwaps = r.takeSwap([this] { SDL_GL_SwapWindow(window_); });
        r.present(w, h);
        if (!rendererSwaps) SDL_GL_SwapWindow(window_);
    }

    bool isHeadless() const override { return false; }

private:
    void handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) quit_ = true;
        // Key repeats are ignored, or holding F11 would flip the mode over and over.
        if (e.type != SDL_KEYDOWN || e.key.repeat) return;
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) toggleFullscreen();
    }

    void toggleFullscreen() {
        bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log::warnf("window: cannot switch full screen: {}", SDL_GetError());
    }

    // Reconciles three values: the mode the game wants, the window's real mode and the mode agreed
    // last time. If the wish differs from both others, the game changed it and the window is
    // toggled. If only the window differs, as after F11, the wish follows it. After a failed
    // toggle the wish equals the last value, so the next call resets it to the real mode and does
    // not retry each frame.
    void syncScreen(World& world) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        ScreenState& s = world.service<ScreenState>();
        // A zero size leaves the last usable one in place, so code dividing by the height does not
        // meet a zero.
        if (w > 0 && h > 0) s.width = w, s.height = h;
        bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // A game that asked for full screen through Screen gets it on the next frame.
        if (s.fullScreen != fullscreen && s.fullScreen != lastFullscreen_)
            toggleFullscreen();
        else
            s.fullScreen = fullscreen;
        lastFullscreen_ = s.fullScreen;
        applyRequests(s);
    }

    void applyRequests(ScreenState& s) {
        // A size requested during full screen stays pending and is applied at the first sync in
        // windowed mode.
        if (s.requestedWidth > 0 && s.requestedHeight > 0 && !s.fullScreen) {
            SDL_SetWindowSize(window_, s.requestedWidth, s.requestedHeight);
            s.requestedWidth = s.requestedHeight = 0;
        }
        if (s.requestedVsync >= 0) {
            // The request is cleared even when refused, so it is tried once, and only a failure to
            // turn sync on is worth a warning.
            if (SDL_GL_SetSwapInterval(s.requestedVsync) != 0 && s.requestedVsync == 1)
                log::warnf("window: no vertical sync: {}", SDL_GetError());
            s.requestedVsync = -1;
        }
    }

    // Shots are due on the run's clock (real seconds of frames since the start, whether or not
    // the game is paused), the clock of the input script's "time" stamps too.
    void takeDueShots(World& world, FrameRenderer& r) {
        // F12 as the frame's input saw it: from the keyboard, or from an input script.
        if (auto* input = world.module<InputModule>(); input && input->keyDown(KeyCode::F12))
            userShotDue_ = true;
        bool due = userShotDue_;
        // The small tolerance absorbs rounding in summed frame times: ten frames of 0.1 s add up
        // to 0.9999999999999999 in doubles and must still trigger a shot set for 1.0.
        for (const auto& s : shots_)
            due = due || (!s.taken && world.time().realtime + 1e-9 >= s.time);
        if (!due) return;
        // One readback serves every shot due in this frame, F12's included.
        Texture picture;
        if (!r.readPixels(picture)) {
            log::warn("screenshot: there is no picture to take");
            // Due shots are marked as taken but not written, so the warning does not return each
            // frame and they still count as missing.
            for (auto& s : shots_)
                s.taken = s.taken || world.time().realtime + 1e-9 >= s.time;
            userShotDue_ = false;
            return;
        }
        for (auto& s : shots_) {
            if (s.taken || world.time().realtime + 1e-9 < s.time) continue;
            s.taken = true;
            s.written = write(picture, s.file, world);
        }
        if (userShotDue_) {
            userShotDue_ = false;
            std::filesystem::path dir = dataDir_.empty() ? defaultDataDir() : std::filesystem::path(dataDir_);
            std::error_code ec;
            // An error here is left in ec; if the directory is unusable, write() fails and logs
            // it.
            std::filesystem::create_directories(dir, ec);
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
            // The frame count keeps apart two shots taken within the same second.
            write(picture, (dir / fmt::format("screenshot-{}-{}.png", stamp, world.frameCount())).string(),
                  world);
        }
    }

    static bool write(const Texture& picture, const std::string& file, World& world) {
        if (!writePng(picture, file)) {
            log::errorf("screenshot: cannot write {}", file);
            return false;
        }
        log::infof("screenshot: {} at {:.2f} s of the run ({:.2f} s of game time)", file,
                   world.time().realtime, world.time().time);
        trace::emit("screenshot", {{"file", file}, {"width", picture.width()}, {"height", picture.height()}});
        return true;
    }

    int screenshotsMissing() const override {
        // F12 shots never enter shots_, so their failures are logged but not counted here.
        return int(
            std::count_if(shots_.begin(), shots_.end(), [](const PendingShot& s) { return !s.written; }));
    }

    World& world_;
    SDL_Window* window_;
    SDL_GLContext context_;
    std::string dataDir_;
    std::vector<PendingShot> shots_;
    Uint64 counter_ = 0;
    bool quit_ = false;
    bool userShotDue_ = false;
    bool lastFullscreen_ = false;
};

} // namespace

// Builds everything in dependency order: video, attributes, window, context, renderer. A failure
// undoes the window and context made so far and returns null, and the World is given nothing until
// the renderer exists.
std::unique_ptr<PlatformBackend> makeWindowBackend(World& world, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::errorf("window: no video ({}); running headless", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so setting them later
    // would have no effect.
    requestGlAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(64, options.width), h = std::max(64, options.height);
    SDL_Window* window =
        SDL_CreateWindow("Rotorfire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log::errorf("window: cannot open a {} x {} window ({}); running headless", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log::errorf("window: no OpenGL 3.3 core context ({}); running headless", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // The swap interval applies to the current context, and the renderer needs one to start.
    SDL_GL_MakeCurrent(window, context);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        log::warnf("window: no vertical sync here ({})", SDL_GetError());
    auto renderer = makeGlRenderer();
    if (!renderer) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        log::error("window: the OpenGL renderer cannot start; running headless");
        return nullptr;
    }
    RenderWorld::of(world).setRenderer(std::move(renderer));
    world.service<OpenedUrls>().openInBrowser = true;
    auto backend = std::make_unique<WindowBackend>(world, window, context, options);
    ScreenState& s = world.service<ScreenState>();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    s.width = dw > 0 ? dw : w, s.height = dh > 0 ? dh : h;
    // Matches the lastFullscreen_ the constructor took from the same option, so the first
    // syncScreen does not mistake it for a request by the game.
    s.fullScreen = options.fullscreen;
    log::infof("window: {} x {} on the {} video driver", s.width, s.height, SDL_GetCurrentVideoDriver());
    return backend;
}

} // namespace host
