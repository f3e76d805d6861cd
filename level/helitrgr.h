#pragma once
// The climb volume: the first thing to enter it starts the soldier's climb to the helicopter's
// door 4 s later. Later entries are counted and change nothing.
#include "host/core/game_object.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"

namespace game {

class helitrgr : public host::Behaviour {
public:
    static constexpr const char* typeName = "helitrgr";
    static void Reflect(host::TypeBuilder<helitrgr>& t) { t.field("soldClmb", &helitrgr::soldClmb); }

    static constexpr double kClimbDelay = 4; // seconds from the first entry to the climb

    host::Ref<host::GameObject> soldClmb; // the climbing soldier, with an animator

    void OnTriggerEnter(host::Collider& other) override;

    int entries() const { return i; }

private:
    host::Sequence Climb();
    int i = 0; // entries so far
};

} // namespace game
