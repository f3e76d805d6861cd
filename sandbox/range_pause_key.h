#pragma once
// The desktop's pause key for the first-person range: the input's pause press works the player's
// pause button while the level plays or the pause dialog is up (not once an end dialog shows).
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace sandbox {

class RangePauseKey : public host::Behaviour {
public:
    static constexpr const char* typeName = "RangePauseKey";
    static void Reflect(host::TypeBuilder<RangePauseKey>&) {}

    void Update() override;
};

} // namespace sandbox
