#pragma once
// A debugging aid: each press of the R key draws a coin toss (0 or 1) and writes it to the log.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class gnralStatic : public host::Behaviour {
public:
    static constexpr const char* typeName = "gnralStatic";
    static void Reflect(host::TypeBuilder<gnralStatic>&) {}

    void Update() override;

    bool held() const { return check_; }
    int lastDraw() const { return a_; }

private:
    bool check_ = false; // R is down
    int a_ = 0;
};

} // namespace game
