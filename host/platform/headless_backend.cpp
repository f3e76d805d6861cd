#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/platform/backend.h"

namespace host {

namespace {

// No window and no devices: every frame stands for the same fixed time, run as fast as possible.
class HeadlessBackend final : public PlatformBackend {
public:
    explicit HeadlessBackend(double frameTime) : frameTime_(frameTime) {}
    bool pumpEvents(World&) override { return true; }
    // A replayed recording brings the frame times of the run it was made in.
    double nextFrameTime() override {
        if (World* world = World::current())
            if (auto* in = world->module<InputModule>())
                if (auto t = in->scriptedFrameTime(world->frameCount() + 1)) return *t;
        return frameTime_;
    }
    void present(World&) override {}
    bool isHeadless() const override { return true; }

private:
    double frameTime_;
};

} // namespace

std::unique_ptr<PlatformBackend> makeHeadlessBackend(double frameTime) {
    return std::make_unique<HeadlessBackend>(frameTime);
}

} // namespace host
