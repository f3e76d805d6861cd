/*
 * Forwards two named sound calls to the shared soldier steps, using this object's audio source and
 * its own clips.
 */
#include "enemies/ground/soldier_sounds.h"

#include "enemies/ground/soldier_actions.h"
#include "host/audio/audio_clip.h"

namespace game {

void SoldierSounds::Reflect(host::TypeBuilder<SoldierSounds>& t) {
    t.field("zombieFootStep", &SoldierSounds::zombieFootStep);
    t.field("zombieAttack1", &SoldierSounds::zombieAttack1);
    t.field("zombieAttack2", &SoldierSounds::zombieAttack2);
    // Registered by name because the animation events call these two methods by that name.
    t.method("ZombieRun", &SoldierSounds::ZombieRun);
    t.method("ZombieHitPlayer", &SoldierSounds::ZombieHitPlayer);
}

void SoldierSounds::ZombieRun() { ground::playOneShot(gameObject(), zombieFootStep, 5); }

void SoldierSounds::ZombieHitPlayer() { ground::playAttackSound(gameObject(), zombieAttack1, zombieAttack2); }

} // namespace game
