#include "level/parent_ed.h"

#include "host/physics/collider.h"

namespace game {

namespace {
constexpr const char* kPlatformTag = "platform";
}

void ParentEd::OnTriggerStay(host::Collider& other) {
    if (!other.CompareTag(kPlatformTag)) return;
    host::Transform& platform = other.transform();
    // Stay events repeat while the contact lasts, so a rider already under this platform is left
    // alone.
    if (transform().parent() != &platform) transform().SetParent(&platform, true);
}

void ParentEd::OnTriggerExit(host::Collider& other) {
    if (!other.CompareTag(kPlatformTag)) return;
    // This detaches even from another platform; a stay event there attaches it again.
    transform().SetParent(nullptr, true);
}

} // namespace game
