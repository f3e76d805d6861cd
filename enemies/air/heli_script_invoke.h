#pragma once
// The directors of a troop helicopter's visit. Each enables the arrival leg on its timetable,
// watches the class-wide orders of the legs every frame (departure, jump-out, spawner) and
// enables the departure leg, the four riders and the reinforcement spawner accordingly; it
// also plays the mission's radio messages. HeliScriptInvoke runs the full timetable;
// HeliScriptInvoke1 only starts the arrival, at 0.2 s, and watches a spawner order of its own.
#include <memory>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace host {
class AudioClip;
} // namespace host

namespace game {

class HeliAI;
class HeliAIReturn;
class HeliSoldierAI;
class HeliEnemyInstantiate;

// What the two directors share: their fields and the watcher. Not a content type itself.
class HeliDirector : public host::Behaviour {
public:
    host::Ref<HeliAI> ArrivingScript;
    host::Ref<HeliAIReturn> DepartingScript;
    host::Ref<HeliSoldierAI> heliSittingEnemyScriptOn;
    host::Ref<HeliSoldierAI> heliStandingEnemy2ScriptOn;
    host::Ref<HeliSoldierAI> heliStandingEnemy1ScriptOn;
    host::Ref<HeliSoldierAI> heliStandingEnemy3ScriptOn;
    std::shared_ptr<host::AudioClip> needBackupSound;
    std::shared_ptr<host::AudioClip> areaCleardSound;
    host::Ref<HeliEnemyInstantiate> heliEnemyInstantiation;
    std::shared_ptr<host::AudioClip> enemyHeliAudio;

    void HeliflyToArrive();
    void BackupSound();
    void CleardSound();
    void StopHeliAudio();

protected:
    template <class T>
    static void reflectShared(host::TypeBuilder<T>& t);
    // The watcher of one frame; spawnOrder is the director's own spawner flag.
    void watch(bool spawnOrder);

private:
    void enableRiders();
};

class HeliScriptInvoke : public HeliDirector {
public:
    static constexpr const char* typeName = "HeliScriptInvoke";
    static void Reflect(host::TypeBuilder<HeliScriptInvoke>& t);

    static inline bool shouldInstanteH_enemy = false; // set by HeliAI: enable the spawner
    static void ResetStatics() { shouldInstanteH_enemy = false; }

    void Start() override;
    void Update() override { watch(shouldInstanteH_enemy); }
    void StartHeliAudio();
};

class HeliScriptInvoke1 : public HeliDirector {
public:
    static constexpr const char* typeName = "HeliScriptInvoke1";
    static void Reflect(host::TypeBuilder<HeliScriptInvoke1>& t);

    static inline bool shouldInstanteH_enemy =
        false; // this director's own order; nothing in the game sets it
    static void ResetStatics() { shouldInstanteH_enemy = false; }

    void Start() override;
    void Update() override { watch(shouldInstanteH_enemy); }
    // Consults the sound switch and does nothing more: this director has no engine sound.
    void StartHeliAudio();
};

} // namespace game
