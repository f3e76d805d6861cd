/*
 * Recomputes the camera kick's dampOriginY from the walker's heights on each update, so changed
 * settings are followed; without a kick, player or walker it does nothing.
 */
#include "sandbox/range_camera_eyes.h"

#include "fps/camera_kick.h"
#include "host/core/game_object.h"
#include "host/kits/fps/fps_walker.h"

namespace sandbox {

using namespace host;

void RangeCameraEyes::Update() {
    Ref<game::CameraKick> kick = GetComponent<game::CameraKick>();
    if (!kick || !kick->playerObj) return;
    if (Ref<FPSWalker> walker = kick->playerObj->GetComponent<FPSWalker>())
        kick->dampOriginY = walker->standHeight + walker->playerHeightMod - walker->eyeBelowTop;
}

} // namespace sandbox
