#include "host/app/options.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/platform/backend.h"

namespace host {

namespace {

// No window and no devices: every frame stands for the same fixed time, run as fast as possible.
class HeadlessBackend final : public PlatformBackend {
public:
    explicit HeadlessBackend(double frameTime) : frameTime_(frameTime) {}
    bool pumpEvents(World&) override { return true; }
    double nextFrameTime() override { return frameTime_; }
    void present(World&) override {}
    bool isHeadless() const override { return true; }

private:
    double frameTime_;
};

} // namespace

std::unique_ptr<PlatformBackend> makeHeadlessBackend(const AppOptions& options) {
    return std::make_unique<HeadlessBackend>(options.frameTime);
}

} // namespace host
