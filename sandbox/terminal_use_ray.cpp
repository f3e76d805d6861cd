/*
 * Casts a ray from the main camera in Update and sends the terminal the tag of the collider it
 * hits within useReach. A miss sends nothing, so the terminal is not told when the gaze leaves it.
 */
#include "sandbox/terminal_use_ray.h"

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"

namespace sandbox {

void TerminalUseRay::Update() {
    auto camera = host::Camera::main();
    if (!camera || !terminal) return;
    const host::Transform& eye = camera->transform();
    host::RaycastHit hit;
    if (host::Physics::Raycast(eye.position(), eye.forward(), hit, useReach,
                               host::Physics::DefaultRaycastLayers, host::QueryTriggerInteraction::Ignore))
        terminal->SendMessage("UseRayHit", host::Value(hit.collider->tag()));
}

} // namespace sandbox
