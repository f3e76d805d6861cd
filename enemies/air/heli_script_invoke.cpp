/*
 * Drives a helicopter visit in two ways: Start queues named calls on a timer, and watch polls
 * static flags of the two flight legs every frame. Both end in switching other behaviours on, so
 * the directors themselves move nothing. The flags are levels, not events: while one stays true
 * its targets are enabled again each frame, and a rider disabled elsewhere comes back on the next
 * one. The names passed to Invoke are those registered in reflectShared, so the two must be
 * changed together.
 */
#include "enemies/air/heli_script_invoke.h"

#include "enemies/air/heli_ai.h"
#include "enemies/air/heli_ai_return.h"
#include "enemies/air/heli_enemy_instantiate.h"
#include "enemies/air/heli_soldier_ai.h"
#include "enemies/air/heli_sound.h"
#include "host/storage/player_prefs.h"

namespace game {

namespace {
constexpr float engineVolume = 2;

template <class B>
void enable(const host::Ref<B>& behaviour) {
    // An unassigned reference yields null and is skipped, so a director with empty slots still
    // runs the rest of its timetable.
    if (auto* b = behaviour.get()) b->setEnabled(true);
}
} // namespace

// The body can stay out of the header because both Reflect functions that use it are in this file;
// a director defined elsewhere could not instantiate it.
template <class T>
void HeliDirector::reflectShared(host::TypeBuilder<T>& t) {
    t.field("ArrivingScript", &HeliDirector::ArrivingScript);
    t.field("DepartingScript", &HeliDirector::DepartingScript);
    t.field("heliSittingEnemyScriptOn", &HeliDirector::heliSittingEnemyScriptOn);
    t.field("heliStandingEnemy2ScriptOn", &HeliDirector::heliStandingEnemy2ScriptOn);
    t.field("heliStandingEnemy1ScriptOn", &HeliDirector::heliStandingEnemy1ScriptOn);
    t.field("heliStandingEnemy3ScriptOn", &HeliDirector::heliStandingEnemy3ScriptOn);
    t.field("needBackupSound", &HeliDirector::needBackupSound);
    t.field("areaCleardSound", &HeliDirector::areaCleardSound);
    t.field("heliEnemyInstantiation", &HeliDirector::heliEnemyInstantiation);
    t.field("enemyHeliAudio", &HeliDirector::enemyHeliAudio);
    t.method("HeliflyToArrive", &HeliDirector::HeliflyToArrive);
    t.method("BackupSound", &HeliDirector::BackupSound);
    t.method("CleardSound", &HeliDirector::CleardSound);
    t.method("StopHeliAudio", &HeliDirector::StopHeliAudio);
    // Taken from T because each director defines its own version and the shared base has none.
    t.method("StartHeliAudio", &T::StartHeliAudio);
}

void HeliDirector::watch(bool spawnOrder) {
    if (HeliAIReturn::heliDepart) {
        // The arrival leg goes off before the departure leg comes on, so this call does not leave
        // both enabled.
        if (auto* arriving = ArrivingScript.get()) arriving->setEnabled(false);
        enable(DepartingScript);
        enableRiders();
    }
    if (HeliAI::heliEnemiesJumpOut) enableRiders();
    if (spawnOrder) enable(heliEnemyInstantiation);
}

void HeliDirector::enableRiders() {
    enable(heliSittingEnemyScriptOn);
    enable(heliStandingEnemy2ScriptOn);
    enable(heliStandingEnemy1ScriptOn);
    enable(heliStandingEnemy3ScriptOn);
}

void HeliDirector::HeliflyToArrive() { enable(ArrivingScript); }
void HeliDirector::BackupSound() { air::playOnOwnSource(*this, needBackupSound, 1); }
void HeliDirector::CleardSound() { air::playOnOwnSource(*this, areaCleardSound, 1); }
void HeliDirector::StopHeliAudio() { CancelInvoke("StartHeliAudio"); }

void HeliScriptInvoke::Reflect(host::TypeBuilder<HeliScriptInvoke>& t) { reflectShared(t); }

void HeliScriptInvoke::Start() {
    // The delays all count from this moment rather than from each other: the first radio message
    // at 46 comes one second after the arrival leg is enabled at 45.
    Invoke("StartHeliAudio", 5);
    Invoke("StopHeliAudio", 20);
    Invoke("HeliflyToArrive", 45);
    Invoke("BackupSound", 46);
    Invoke("CleardSound", 47);
}

// The engine sound does not consult the sound switch.
void HeliScriptInvoke::StartHeliAudio() { air::playOnOwnSource(*this, enemyHeliAudio, engineVolume); }

void HeliScriptInvoke1::Reflect(host::TypeBuilder<HeliScriptInvoke1>& t) { reflectShared(t); }

void HeliScriptInvoke1::Start() { Invoke("HeliflyToArrive", 0.2f); }

void HeliScriptInvoke1::StartHeliAudio() {
    [[maybe_unused]] const bool soundOn = host::PlayerPrefs::GetString("SoundOn") == "True";
}

} // namespace game
