#include "controls/joystick_bg_position.h"

namespace game {

namespace {
constexpr float kBackdropOffsetPx = 25; // left of and below the followed texture
}

void JoystickBGPosition::Update() {
    if (!guiTex) return;
    host::Ref<host::GUITexture> own = GetComponent<host::GUITexture>();
    if (!own) return;
    own->pixelInset.x = guiTex->pixelInset.x - kBackdropOffsetPx;
    own->pixelInset.y = guiTex->pixelInset.y - kBackdropOffsetPx;
}

} // namespace game
