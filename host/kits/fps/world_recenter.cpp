/*
 * Checks the horizontal distance after the frame's updates and moves the whole scene back once it
 * passes the threshold.
 */
#include "host/kits/fps/world_recenter.h"

#include <vector>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_contracts.h"

namespace host {

void WorldRecenter::LateUpdate() {
    if (FpsShared::gamePaused) return;
    Vector3 p = transform().position();
    // Height is ignored: at (500, 3, 400) the distance is about 640, above 600, so the offset is
    // (500, 0, 400).
    if (Vector3(p.x, 0, p.z).magnitude() > threshold) Recenter({p.x, 0, p.z});
}

void WorldRecenter::Recenter(Vector3 offset) {
    std::vector<GameObject*> roots;
    World::require().forEachObject([&](GameObject& go) {
        // Children follow their parent, so moving them too would shift them twice.
        if (!go.transform().parent()) roots.push_back(&go);
    });
    for (GameObject* go : roots)
        go->transform().setPosition(go->transform().position() - offset);
    totalShift = totalShift + offset;
    worldRecenterTime = Time::time();
}

} // namespace host
