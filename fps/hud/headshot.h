#pragma once
// Marks a soldier's head for the scenes; it does nothing of its own (the head shot looks at the
// struck object's tag).
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class headshot : public host::Behaviour {
public:
    static constexpr const char* typeName = "headshot";
    static void Reflect(host::TypeBuilder<headshot>&) {}
};

} // namespace game
