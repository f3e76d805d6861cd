#pragma once
// The platform backend under the run loop: a window with an OpenGL context and live devices
// (SDL2), or nothing at all (headless: fixed frame time, as fast as the CPU allows).
#include <memory>
#include <string>
#include <vector>

namespace host {

class World;

struct ScreenshotRequest {
    double time = 0;  // game time in seconds
    std::string file; // PNG path
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string dataDir; // where F12 screenshots go; empty: the default data directory
    std::vector<ScreenshotRequest> screenshots;
};

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // Feeds this frame's device events to the World's modules; false once the user closed the window.
    virtual bool pumpEvents(World& world) = 0;
    // Real seconds the coming frame stands for (headless: the fixed frame time).
    virtual double nextFrameTime() = 0;
    // After World::frame: show the picture (swap buffers), take screenshots that are due.
    virtual void present(World& world) = 0;
    virtual bool isHeadless() const = 0;
    // Screenshots asked for with the options that are not on disk (yet): their time has not come,
    // there was no picture, or the file could not be written.
    virtual int screenshotsMissing() const { return 0; }
};

// Every frame stands for frameTime seconds (unless a replayed recording brings its own).
std::unique_ptr<PlatformBackend> makeHeadlessBackend(double frameTime);
// A window on SDL2 + OpenGL; nullptr (after one log line) when no window can be opened.
std::unique_ptr<PlatformBackend> makeWindowBackend(World& world, const WindowOptions& options);

} // namespace host
