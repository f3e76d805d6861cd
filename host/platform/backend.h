#pragma once
// The platform backend under the run loop: a window with an OpenGL context and live devices
// (SDL2), or nothing at all (headless: fixed frame time, as fast as the CPU allows).
#include <memory>

namespace host {

class World;
struct AppOptions;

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
};

std::unique_ptr<PlatformBackend> makeHeadlessBackend(const AppOptions& options);
// A window on SDL2 + OpenGL; nullptr (after one log line) when no window can be opened.
std::unique_ptr<PlatformBackend> makeWindowBackend(World& world, const AppOptions& options);

} // namespace host
