#pragma once
// The health figure of the first-person HUD: the text on the same object shows the health the
// player last showed, coloured green when healthy down to red when close to death.
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"
#include "host/math/color.h"

namespace game {

class healthTexttt : public host::Behaviour {
public:
    static constexpr const char* typeName = "healthTexttt";
    static void Reflect(host::TypeBuilder<healthTexttt>&) {}

    void Start() override;
    void Update() override;

    // The figure as shown: the shortest decimal that reads back as the value, no ".0" on whole ones.
    static std::string figure(float shownHealth);
    // Green from 80, blue from 60, yellow from 40, red below.
    static host::Color colour(float shownHealth);

private:
    host::Ref<host::Text> text_;
};

} // namespace game
