#pragma once
// Hangs the player under this object two seconds after the scene starts, keeping where the
// player stands in the world (so that it rides along from then on).
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"

namespace game {

class runtimechild : public host::Behaviour {
public:
    static constexpr const char* typeName = "runtimechild";
    static void Reflect(host::TypeBuilder<runtimechild>& t) {
        t.field("player", &runtimechild::player);
        t.method("parent", &runtimechild::parent);
    }

    host::Ref<host::GameObject> player;

    void Start() override;
    // Only the first run re-parents; later runs end at once.
    host::Sequence parent();

private:
    int i_ = 0;
};

} // namespace game
