#pragma once
// The shot-driven spinner: every HeliWing turns its own object about its own y axis at the
// class-wide rate `wingsSpeed`, which the player's gun kicks up to 4000 on every shot and which
// each spinner then lowers by 50 per frame (so n spinners bleed it off n times as fast).
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

class HeliWing : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliWing";
    static void Reflect(host::TypeBuilder<HeliWing>& t) {
        t.field("topfan", &HeliWing::topfan);
        t.field("v", &HeliWing::v);
    }

    static inline float wingsSpeed = 0; // degrees per second, shared by every spinner
    static inline bool reverse = false; // turns the other way; nothing in the game sets it
    static void ResetStatics() {
        wingsSpeed = 0;
        reverse = false;
    }

    host::Ref<host::GameObject> topfan; // kept for the scenes; the spinner turns its own object
    host::Vector3 v{};                  // kept for the scenes

    void Start() override { wingsSpeed = 0; }
    void Update() override;
};

} // namespace game
