#pragma once
// Two operations for button bindings: open a link, and spend one unit of the money counter,
// which is mirrored into the settings store as "Money".
#include <string>

#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace game {

class TrueFalse : public host::Behaviour {
public:
    static constexpr const char* typeName = "TrueFalse";
    static void Reflect(host::TypeBuilder<TrueFalse>& t) {
        t.method("link", &TrueFalse::link);
        t.method("unlock", &TrueFalse::unlock);
    }
    static void ResetStatics() { count = 0; }

    // Starts from 0 on every run, whatever "Money" holds.
    static inline int count = 0;

    void link(const std::string& url);
    void unlock();
};

} // namespace game
