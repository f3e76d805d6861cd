/*
 * Casts a ray through the screen centre each frame and fires a physical bullet if the left button
 * goes down while the ray meets an object tagged as a head. Update keeps the result in hit_, which
 * lastHit hands out, and gives fire the ray's origin and the camera's forward direction. From
 * there fire spawns the template and pushes its Rigidbody once.
 */
#include "fps/hud/head_shot_slow_motion.h"

#include "fps/fps_player.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"

namespace game {

void headShotSlowMotion::Start() {
    if (fpsP) fpsS_ = fpsP->GetComponent<FPSPlayer>();
}

void headShotSlowMotion::Update() {
    host::Ref<host::Camera> camera = host::Camera::main();
    if (!camera) return;
    const host::Ray ray =
        camera->ScreenPointToRay({float(host::Screen::width()) / 2, float(host::Screen::height()) / 2, 0});
    // Cleared first, so a ray that meets nothing does not leave an earlier frame's hit for
    // lastHit.
    hit_ = {};
    if (!host::Physics::Raycast(ray, hit_)) return;
    const std::string& tag = hit_.gameObject ? hit_.gameObject->tag : std::string();
    if (tag == headTag && host::Input::GetMouseButtonDown(0)) fire(ray.origin, camera->transform().forward());
    // What the view centre rests on, written when it changes rather than every frame.
    if (!loggedAny_ || tag != loggedTag_) {
        host::log::info(tag);
        loggedTag_ = tag;
        loggedAny_ = true;
    }
}

void headShotSlowMotion::fire(const host::Vector3& from, const host::Vector3& along) {
    if (!bult) {
        host::log::warnf("headShotSlowMotion on \"{}\": no bullet template to fire", gameObject().name);
        return;
    }
    host::Ref<host::GameObject> shot = host::Instantiate(bult, from, transform().rotation());
    if (!shot) return;
    if (auto body = shot->GetComponent<host::Rigidbody>())
        body->AddForce(along * pushForce);
    else
        host::log::warnf("headShotSlowMotion on \"{}\": its bullet \"{}\" has no rigid body and stays put",
                         gameObject().name, shot->name);
}

} // namespace game
