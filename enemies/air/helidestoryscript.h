#pragma once
// The fall and crash of the downed enemy helicopter. Once the player's fire has brought it down
// (GameManager::enemyHelifire_2), the helicopter spins about its nose axis, trails fire and sinks;
// at the crash height it blows up once, leaves its wreck and smoke, and is removed.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class helidestoryscript : public host::Behaviour {
public:
    static constexpr const char* typeName = "helidestoryscript";
    static void Reflect(host::TypeBuilder<helidestoryscript>& t);

    // The height at or below which the falling helicopter explodes.
    static constexpr float crashHeight = -85.80334f;

    static inline bool isterrainhit =
        false; // the crash explosion has just happened (the mission controller clears it)
    static inline bool onetime = false; // the crash explosion has happened in this scene run
    static void ResetStatics() {
        isterrainhit = false;
        onetime = false;
    }

    host::Ref<host::GameObject> dieEffects1;  // burning trail, spawned every falling frame
    host::Ref<host::GameObject> dieEffects2;  // explosion
    host::Ref<host::GameObject> dieEffects3;  // further explosion
    host::Ref<host::GameObject> dieEffects4;  // the spawned copy of dieEffects3
    host::Ref<host::GameObject> dieEffects5;  // further explosion
    host::Ref<host::GameObject> dieEffects6;  // the spawned copy of dieEffects5
    host::Ref<host::GameObject> destroyheli;  // the wreck
    host::Ref<host::GameObject> destroyheli1; // the spawned wreck
    float timeOut = 10000;
    host::Ref<host::GameObject> enemyhelicopter; // the flying helicopter, removed at the crash
    host::Ref<host::GameObject> smokeEffectpartical;
    host::Ref<host::GameObject> smokeEffectpart1; // the spawned smoke
    host::Ref<host::GameObject> instance;         // the latest trail or explosion copy

    void Start() override { onetime = false; }
    void Update() override;

private:
    void fall();
    void crash();
    host::Ref<host::GameObject> spawnHere(const host::Ref<host::GameObject>& effect) const;
};

} // namespace game
