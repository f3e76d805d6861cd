#pragma once
// Drops copies of a template at a steady rate and lets each live for a while: exercises
// repeating calls, Instantiate and delayed Destroy.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace sandbox {

class CrateSpawner : public host::Behaviour {
public:
    static constexpr const char* typeName = "CrateSpawner";
    static void Reflect(host::TypeBuilder<CrateSpawner>& t) {
        t.field("crate", &CrateSpawner::crate);
        t.field("interval", &CrateSpawner::interval);
        t.field("lifetime", &CrateSpawner::lifetime);
        t.field("spread", &CrateSpawner::spread);
        t.method("Spawn", &CrateSpawner::Spawn);
    }

    host::Ref<host::GameObject> crate;
    float interval = 0.5f;
    float lifetime = 3;
    float spread = 4;
    int spawned = 0;

    void Start() override;
    void Spawn();
};

} // namespace sandbox
