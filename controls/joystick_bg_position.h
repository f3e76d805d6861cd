#pragma once
// A backdrop that follows a thumb stick's texture.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/gui/screen_elements.h"

namespace game {

// Keeps its own screen texture 25 pixels left of and below another one.
class JoystickBGPosition : public host::Behaviour {
public:
    static constexpr const char* typeName = "JoystickBGPosition";
    static void Reflect(host::TypeBuilder<JoystickBGPosition>& t) {
        t.field("guiTex", &JoystickBGPosition::guiTex);
    }

    host::Ref<host::GUITexture> guiTex;

    void Update() override;
};

} // namespace game
