#pragma once
// A developers' key for the first-person range: pressing K brings down every soldier the
// level counts, through their own damage, so the level's end can be tried without a fight.
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/input/key_code.h"

namespace sandbox {

class RangeClearKey : public host::Behaviour {
public:
    static constexpr const char* typeName = "RangeClearKey";
    static void Reflect(host::TypeBuilder<RangeClearKey>&) {}

    static constexpr float fatalDamage = 100000; // hit points: more than any soldier has

    static constexpr host::KeyCode key = host::KeyCode::K;

    void Update() override;
};

} // namespace sandbox
