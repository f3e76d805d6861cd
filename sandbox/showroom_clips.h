#pragma once
// The showroom's figures: each plays its clips one after another, and counts the animation
// events its clips send (the calls the battlefield behaviours answer in the real game).
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace sandbox {

// Cross-fades the object's Animation through `clips` by name, one every `interval` seconds,
// starting over after the last. With no list it goes through every clip the player holds.
class ShowroomClipCycler : public host::Behaviour {
public:
    static constexpr const char* typeName = "ShowroomClipCycler";
    static void Reflect(host::TypeBuilder<ShowroomClipCycler>& t) {
        t.field("clips", &ShowroomClipCycler::clips);
        t.field("interval", &ShowroomClipCycler::interval);
        t.field("fade", &ShowroomClipCycler::fade);
        t.field("offset", &ShowroomClipCycler::offset);
        t.method("Next", &ShowroomClipCycler::Next);
    }

    std::vector<std::string> clips;
    float interval = 2.5f;
    float fade = 0.15f;
    float offset = 0; // seconds into the cycle at the start, so neighbours do not move in step

    void Start() override;
    void Update() override;
    void Next();

    const std::string& current() const { return current_; }
    int played() const { return played_; }

private:
    std::vector<std::string> names() const;
    float clock_ = 0;
    int index_ = -1;
    int played_ = 0;
    std::string current_;
};

// Receives the soldier clips' events by name and counts them.
class ShowroomEventSink : public host::Behaviour {
public:
    static constexpr const char* typeName = "ShowroomEventSink";
    static void Reflect(host::TypeBuilder<ShowroomEventSink>& t) {
        t.method("ZombieRun", &ShowroomEventSink::ZombieRun);
        t.method("ZombieHitPlayer", &ShowroomEventSink::ZombieHitPlayer);
        t.method("ShowMuzzleEffect", &ShowroomEventSink::ShowMuzzleEffect);
        t.method("Attack", &ShowroomEventSink::Attack);
    }

    int footsteps = 0, attackSounds = 0, muzzleFlashes = 0, attacks = 0;

    void ZombieRun() { ++footsteps; }
    void ZombieHitPlayer() { ++attackSounds; }
    void ShowMuzzleEffect() { ++muzzleFlashes; }
    void Attack() { ++attacks; }
};

} // namespace sandbox
