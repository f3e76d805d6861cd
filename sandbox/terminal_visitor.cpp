/*
 * Does three jobs in each Update: a delayed walk to walkTo, aiming the main camera at lookAt and
 * casting the use ray along it, and a single press of the icon's button. Without a main camera
 * only the walk goes on.
 */
#include "sandbox/terminal_visitor.h"

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/gui/canvas.h"
#include "host/math/quaternion.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"

namespace sandbox {

void TerminalVisitor::Update() {
    const float dt = host::Time::deltaTime();
    waited_ += dt;
    if (waited_ >= startDelay) {
        const host::Vector3 at = transform().position();
        const host::Vector3 toGoal = walkTo - at;
        const float step = walkSpeed * dt;
        // A last step that would overshoot lands exactly on walkTo.
        transform().setPosition(toGoal.magnitude() <= step ? walkTo : at + toGoal.normalized() * step);
    }
    auto camera = host::Camera::main();
    if (!camera) return;
    host::Transform& eye = camera->transform();
    const host::Vector3 gaze = lookAt - eye.position();
    // A camera standing at lookAt has no direction to face, so it keeps its rotation.
    if (gaze.sqrMagnitude() > 1e-6f) eye.setRotation(host::Quaternion::LookRotation(gaze));

    host::RaycastHit hit;
    if (host::Physics::Raycast(eye.position(), eye.forward(), hit, useReach,
                               host::Physics::DefaultRaycastLayers, host::QueryTriggerInteraction::Ignore) &&
        terminal)
        terminal->SendMessage("UseRayHit", host::Value(hit.collider->tag()));

    // An inactive icon resets the count, so it must stay up for pressAfter seconds without a
    // break.
    if (pressed_ || pressAfter < 0 || !icon || !icon->activeInHierarchy()) {
        iconUp_ = 0;
        return;
    }
    iconUp_ += dt;
    if (iconUp_ < pressAfter) return;
    pressed_ = true;
    if (auto button = icon->GetComponent<host::Button>()) button->Press();
}

} // namespace sandbox
