#pragma once
// The voice of a soldier whose own behaviour has no sound calls (the tower soldier, the
// heli-borne soldiers): its footstep and firing clips call ZombieRun and ZombieHitPlayer by
// animation event, and this plays the same sounds the rifle soldier plays.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AudioClip;
} // namespace host

namespace game {

class SoldierSounds : public host::Behaviour {
public:
    static constexpr const char* typeName = "SoldierSounds";
    static void Reflect(host::TypeBuilder<SoldierSounds>& t);

    std::shared_ptr<host::AudioClip> zombieFootStep;
    std::shared_ptr<host::AudioClip> zombieAttack1;
    std::shared_ptr<host::AudioClip> zombieAttack2;

    // The footstep, one-shot at volume scale 5.
    void ZombieRun();
    // One of the two attack sounds, picked uniformly, at volume scale 2.
    void ZombieHitPlayer();
};

} // namespace game
