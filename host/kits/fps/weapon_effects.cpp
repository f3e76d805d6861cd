/*
 * Turns the results of a shot into short-lived copies of template objects. Each copy gets its
 * timed Destroy as soon as it is set up, so no list of live effects is kept. An effect whose
 * template or clip is unset is skipped. The calls don't depend on each other's order, and the one
 * member they change is the impactsSpawned count.
 */
#include "host/kits/fps/weapon_effects.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/tracer_flight.h"
#include "host/math/quaternion.h"
#include "host/physics/physics_types.h"
#include "host/physics/rigidbody.h"

namespace host {

namespace {
constexpr float kFlashLifetime = 0.06f; // seconds a muzzle flash stays
constexpr float kMarkLifetime = 12.0f;  // seconds a bullet hole stays
constexpr float kMarkLift = 0.01f;      // metres off the surface, so the mark never flickers
} // namespace

void WeaponEffects::MuzzleFlash(Vector3 position, Vector3 forward) {
    if (!muzzleFlash) return;
    auto flash = Instantiate(muzzleFlash, position, Quaternion::LookRotation(forward));
    Destroy(flash, kFlashLifetime);
}

void WeaponEffects::BulletTracer(Vector3 from, Vector3 to) {
    if (!tracer) return;
    auto copy = Instantiate(tracer, from, Quaternion::LookRotation(to - from));
    if (!copy) return;
    Ref<TracerFlight> flight = copy->GetComponent<TracerFlight>();
    // A template without its own TracerFlight gets one here, so a plain model can serve as a
    // tracer.
    if (!flight) flight = Ref<TracerFlight>(&copy->AddComponent<TracerFlight>());
    flight->from = from;
    flight->to = to;
    flight->speed = tracerSpeed;
    // The lifetime must outlast the flight: with the defaults, 250 m at 400 m/s takes 0.625 s,
    // well within 2 s.
    Destroy(copy, effectLifetime);
}

// A matching tag whose own template is unset falls through to defaultImpact.
Ref<GameObject> WeaponEffects::impactFor(const std::string& tag) const {
    if (tag == fleshTag && fleshImpact) return fleshImpact;
    if (tag == metalTag && metalImpact) return metalImpact;
    if (tag == woodTag && woodImpact) return woodImpact;
    if (tag == waterTag && waterImpact) return waterImpact;
    return defaultImpact;
}

void WeaponEffects::ImpactEffects(const RaycastHit& hit) {
    static const std::string untagged;
    const std::string& tag = hit.gameObject ? hit.gameObject->tag : untagged;
    Quaternion facing = Quaternion::LookRotation(hit.normal);
    if (Ref<GameObject> impact = impactFor(tag)) {
        auto copy = Instantiate(impact, hit.point + hit.normal * kMarkLift, facing);
        Destroy(copy, effectLifetime);
        ++impactsSpawned;
    }
    // Holes stay on still surfaces only: flesh bleeds and loose bodies would leave them floating.
    if (bulletMark && tag != fleshTag && tag != waterTag && !hit.rigidbody) {
        // The mark doesn't depend on an impact having spawned, and isn't counted in
        // impactsSpawned.
        auto mark = Instantiate(bulletMark, hit.point + hit.normal * kMarkLift, facing);
        Destroy(mark, kMarkLifetime);
    }
}

void WeaponEffects::ShellSound(Vector3 position) {
    if (shellSnd) AudioSource::PlayClipAtPoint(shellSnd, position, 0.35f);
}

} // namespace host
