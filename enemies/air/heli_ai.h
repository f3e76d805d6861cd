#pragma once
// The troop helicopter's arrival leg: flies to a hover point below its marker and, from the
// moment the director enables it, runs the visit's timetable: the spawner order at 5 s, the
// jump-out order at 11 s, two radio messages at 22 and 24 s, and the departure order at 30 s.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AudioClip;
} // namespace host

namespace game {

class HeliAI : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliAI";
    static void Reflect(host::TypeBuilder<HeliAI>& t);

    static inline bool heliArrival = false;        // from the start of the arrival until departure is ordered
    static inline bool heliEnemiesJumpOut = false; // the riders are to act
    static void ResetStatics() {
        heliArrival = false;
        heliEnemiesJumpOut = false;
    }

    float verticalDistance = 0; // the hover goal lies this far below the marker
    float maxMovementSpeed = 0;
    host::Ref<host::Transform> target; // hover marker
    host::Ref<host::GameObject> helitarget;
    std::shared_ptr<host::AudioClip> tooManyEnemiesSound;
    std::shared_ptr<host::AudioClip> shootShootSound;

    void Start() override;
    void Update() override;

    void ShouldInstantiateHeliEnemy();
    void EnemiesJumpOut();
    void TooManyEnmies();
    void ShootEnmies();
    void heliReadyToFly();
};

} // namespace game
