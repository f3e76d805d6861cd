#pragma once
// A HUD number (health, hunger or thirst) drawn as screen text with an optional icon beside it.
// The player writes the number fields; the text and its colour go to the GUIText on the same
// object each frame, so the numbers stay crisp at any screen size.
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"

namespace host {

class HudText : public Behaviour {
public:
    static constexpr const char* typeName = "HudText";
    static void Reflect(TypeBuilder<HudText>& t) {
        t.field("healthGui", &HudText::healthGui);
        t.field("hungerGui", &HudText::hungerGui);
        t.field("thirstGui", &HudText::thirstGui);
        t.field("textColor", &HudText::textColor);
        t.field("showing", &HudText::showing);
        t.field("prefix", &HudText::prefix);
    }
    float healthGui = 0, hungerGui = 0, thirstGui = 0;
    Color textColor = Color::white(); // the normal colour; warnings recolour the GUIText itself
    std::string showing = "health";   // which of the three numbers this text shows
    std::string prefix;               // text before the number

    void Start() override;
    void LateUpdate() override;
    // The text shown now: the prefix and the chosen number as a whole number.
    std::string text() const;
};

} // namespace host
