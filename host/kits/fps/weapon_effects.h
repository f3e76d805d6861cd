#pragma once
// What a shot looks and sounds like, on the weapon holder: the muzzle flash, a tracer from the
// muzzle to the hit, an impact chosen by the struck object's tag (blood on flesh, sparks on metal,
// splinters on wood, dust elsewhere), a bullet hole, and the spent shell's tinkle.
#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

struct RaycastHit;

class WeaponEffects : public Behaviour {
public:
    static constexpr const char* typeName = "WeaponEffects";
    static void Reflect(TypeBuilder<WeaponEffects>& t) {
        t.field("muzzleFlash", &WeaponEffects::muzzleFlash);
        t.field("tracer", &WeaponEffects::tracer);
        t.field("tracerSpeed", &WeaponEffects::tracerSpeed);
        t.field("defaultImpact", &WeaponEffects::defaultImpact);
        t.field("fleshImpact", &WeaponEffects::fleshImpact);
        t.field("metalImpact", &WeaponEffects::metalImpact);
        t.field("woodImpact", &WeaponEffects::woodImpact);
        t.field("waterImpact", &WeaponEffects::waterImpact);
        t.field("bulletMark", &WeaponEffects::bulletMark);
        t.field("fleshTag", &WeaponEffects::fleshTag);
        t.field("metalTag", &WeaponEffects::metalTag);
        t.field("woodTag", &WeaponEffects::woodTag);
        t.field("waterTag", &WeaponEffects::waterTag);
        t.field("shellSnd", &WeaponEffects::shellSnd);
        t.field("effectLifetime", &WeaponEffects::effectLifetime);
    }

    Ref<GameObject> muzzleFlash, tracer; // templates
    float tracerSpeed = 400;             // metres per second a tracer covers
    Ref<GameObject> defaultImpact, fleshImpact, metalImpact, woodImpact, waterImpact, bulletMark;
    std::string fleshTag = "Flesh", metalTag = "Metal", woodTag = "Wood", waterTag = "Water";
    std::shared_ptr<AudioClip> shellSnd;
    float effectLifetime = 2.0f; // seconds before a spawned effect is removed

    int impactsSpawned = 0;

    void MuzzleFlash(Vector3 position, Vector3 forward);
    void BulletTracer(Vector3 from, Vector3 to);
    // The impact template for a struck tag (empty when none is set).
    Ref<GameObject> impactFor(const std::string& tag) const;
    void ImpactEffects(const RaycastHit& hit);
    void ShellSound(Vector3 position);
};

} // namespace host
