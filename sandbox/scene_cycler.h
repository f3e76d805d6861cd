#pragma once
// Moves on to another scene of the playground after a while, by name or by index: proves scene
// loading and that settings and statics live on across loads.
#include <string>

#include "host/core/game_object.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"

namespace sandbox {

class SceneCycler : public host::Behaviour {
public:
    static constexpr const char* typeName = "SceneCycler";
    static void Reflect(host::TypeBuilder<SceneCycler>& t) {
        t.field("delay", &SceneCycler::delay);
        t.field("nextScene", &SceneCycler::nextScene);
        t.field("nextIndex", &SceneCycler::nextIndex);
    }
    static void ResetStatics() { visits = 0; }

    float delay = 5;
    std::string nextScene; // by name when set, else by index
    int nextIndex = 0;
    static int visits; // scene starts seen in this run

    void Start() override;

private:
    host::Sequence moveOn();
};

} // namespace sandbox
