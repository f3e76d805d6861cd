#pragma once
// A soldier's rifle: on "Fire" it shoots once from the soldier's eyes toward where the player was
// last seen. Aim scatters more with distance and with the player's movement; a shot that reaches
// the player calls its ApplyDamage. Muzzle flash and the shot's sound go with every shot.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/layers.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"

namespace host {

class FPSWalker;

class NPCAttack : public Behaviour {
public:
    static constexpr const char* typeName = "NPCAttack";
    static void Reflect(TypeBuilder<NPCAttack>& t) {
        t.field("damage", &NPCAttack::damage);
        t.field("damageSpread", &NPCAttack::damageSpread);
        t.field("range", &NPCAttack::range);
        t.field("baseInaccuracy", &NPCAttack::baseInaccuracy);
        t.field("inaccuracyPerMetre", &NPCAttack::inaccuracyPerMetre);
        t.field("inaccuracyPerSpeed", &NPCAttack::inaccuracyPerSpeed);
        t.field("mask", &NPCAttack::mask);
        t.field("muzzle", &NPCAttack::muzzle);
        t.field("muzzleFlash", &NPCAttack::muzzleFlash);
        t.field("fireSnd", &NPCAttack::fireSnd);
        t.method("Fire", &NPCAttack::Fire);
    }

    float damage = 8;                 // hit points per hit
    float damageSpread = 2;           // +- random part of it
    float range = 120;                // metres
    float baseInaccuracy = 0.6f;      // degrees of scatter at point-blank range
    float inaccuracyPerMetre = 0.06f; // more per metre of distance
    float inaccuracyPerSpeed = 0.9f;  // more per m/s the player moves
    LayerMask mask = LayerMask::DefaultRaycastLayers();
    Ref<GameObject> muzzle;
    Ref<GameObject> muzzleFlash; // template
    std::shared_ptr<AudioClip> fireSnd;

    int shots = 0, hits = 0;

    void Awake() override;
    void Fire();
    // Scatter cone half-angle in degrees for a target this far that moves this fast.
    float inaccuracyAt(float distance, float playerSpeed) const;

private:
    InterfaceRef<FpsSoldierTarget> soldier_;
    Ref<FPSWalker> playerWalker_;
};

} // namespace host
