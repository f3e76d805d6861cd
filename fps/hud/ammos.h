#pragma once
// The ammunition counter of the first-person HUD: rounds in the magazine over spare rounds of
// the weapon in hand, blank while the weapon in hand takes no rounds (knife, bare hands).
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"

namespace game {

class ammos : public host::Behaviour {
public:
    static constexpr const char* typeName = "ammos";
    static void Reflect(host::TypeBuilder<ammos>&) {}

    void Start() override;
    void Update() override;

    // What the counter reads for the kit weapon's shared counters.
    static std::string reading(bool show, int inMagazine, int spare);

private:
    host::Ref<host::Text> text_;
};

} // namespace game
