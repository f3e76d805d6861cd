/*
 * Repeats a cycle of burst and pause, and during the burst starts the "Fire" clip on each gun that
 * is not already playing it. A frame with a shot lights the flashes and resets the barrel spin;
 * Update then turns the barrels by that spin and lowers it.
 */
#include "sandbox/showroom_gunner.h"

#include <algorithm>

#include "host/anim/animation.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/mesh_renderer.h"

namespace sandbox {

namespace {
constexpr float shotSpin = 4000;  // degrees per second right after a shot
constexpr float spinDecay = 3000; // degrees per second lost every second
} // namespace

void ShowroomGunner::Start() {
    for (const auto& path : guns)
        if (!transform().Find(path))
            host::log::warnf("ShowroomGunner on '{}': no gun at '{}'", gameObject().name, path);
    setFlashes(false);
}

void ShowroomGunner::setFlashes(bool on) {
    for (const auto& path : flashes)
        if (auto* t = transform().Find(path))
            if (auto r = t->gameObject().GetComponent<host::MeshRenderer>()) r->setEnabled(on);
}

void ShowroomGunner::Update() {
    float dt = host::Time::deltaTime();
    clock_ += dt;
    // With the defaults a cycle lasts 3 seconds, so a clock of 3.1 wraps to 0.1.
    if (clock_ >= burst + pause) clock_ -= burst + pause;
    bool shot = false;
    if (clock_ < burst)
        for (const auto& path : guns) {
            auto* t = transform().Find(path);
            if (!t) continue;
            auto anim = t->gameObject().GetComponent<host::Animation>();
            if (!anim || anim->IsPlaying("Fire")) continue;
            anim->Play("Fire");
            shot = true;
        }
    if (shot) {
        // Counts frames with a shot, not guns: two guns firing together add one.
        ++shots_;
        flashLeft_ = flashTime;
        spin_ = shotSpin;
        setFlashes(true);
    } else if (flashLeft_ > 0) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0) setFlashes(false);
    }
    for (const auto& path : barrels)
        if (auto* t = transform().Find(path)) t->Rotate(host::Vector3::up(), spin_ * dt);
    // From 4000 the spin runs out about 1.33 seconds after the last shot; the floor stops the
    // barrels from turning backwards.
    spin_ = std::max(0.0f, spin_ - spinDecay * dt);
}

} // namespace sandbox
