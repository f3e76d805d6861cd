#include "host/core/log.h"
#include "host/platform/backend.h"

namespace host {

std::unique_ptr<PlatformBackend> makeWindowBackend(World&, const AppOptions&) {
    log::warn("no window backend in this build; running headless");
    return nullptr;
}

} // namespace host
