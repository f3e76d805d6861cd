#pragma once
// Second names for the clips of an object's animation player, for a behaviour that plays clips
// by fixed names ("idle", "run") on a model whose clips are named otherwise. Each entry reads
// "alias=clip"; the alias becomes a state of its own playing the same clip. Added on Awake, so a
// behaviour that sets up its clips when enabled already finds them.
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class ClipAliases : public host::Behaviour {
public:
    static constexpr const char* typeName = "ClipAliases";
    static void Reflect(host::TypeBuilder<ClipAliases>& t) { t.field("aliases", &ClipAliases::aliases); }

    std::vector<std::string> aliases;

    void Awake() override;
};

} // namespace game
