#pragma once
// The fixed-rate turners of the helicopter models: main and tail rotors and the simple orbiter.
// Some turn by a fixed angle per frame on top of their per-second rate; those terms are applied
// in every frame, whatever the frame time.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

// Turns `topfan` about its own z axis at wingsSpeed degrees per second.
class HeliMainWing : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliMainWing";
    static void Reflect(host::TypeBuilder<HeliMainWing>& t) {
        t.field("topfan", &HeliMainWing::topfan);
        t.field("wingsSpeed", &HeliMainWing::wingsSpeed);
    }
    host::Ref<host::GameObject> topfan;
    float wingsSpeed = 1000;
    void Update() override;
};

// Turns `backFan` by (wingsSpeed × dt, 180, 180) every frame, about its own axes.
class HeliBackWingSpin : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliBackWingSpin";
    static void Reflect(host::TypeBuilder<HeliBackWingSpin>& t) {
        t.field("backFan", &HeliBackWingSpin::backFan);
        t.field("wingsSpeed", &HeliBackWingSpin::wingsSpeed);
    }
    host::Ref<host::GameObject> backFan;
    float wingsSpeed = 1000;
    void Update() override;
};

// Turns `topfan` by (15, 15, wingsSpeed × dt) every frame, about its own axes.
class HeliWing1 : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliWing1";
    static void Reflect(host::TypeBuilder<HeliWing1>& t) {
        t.field("topfan", &HeliWing1::topfan);
        t.field("wingsSpeed", &HeliWing1::wingsSpeed);
        t.field("v", &HeliWing1::v);
    }
    host::Ref<host::GameObject> topfan;
    float wingsSpeed = 20;
    host::Vector3 v{};
    void Update() override;
};

// Turns its own object about its own x axis at 9000 degrees per second.
class backWingRotation : public host::Behaviour {
public:
    static constexpr const char* typeName = "backWingRotation";
    void Update() override;
};

// Orbits its own object about the world origin, around the world up axis, at 20 degrees per second.
class MainWing : public host::Behaviour {
public:
    static constexpr const char* typeName = "Main wing";
    static void Reflect(host::TypeBuilder<MainWing>& t) { t.field("topfan", &MainWing::topfan); }
    host::Ref<host::GameObject> topfan; // kept for the scenes
    void Update() override;
};

} // namespace game
