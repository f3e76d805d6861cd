#pragma once
// The health bar of the first-person HUD: the slider on the same object follows the health the
// player last showed, 100 hit points filling it (the slider is laid out from 0 to 1).
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"

namespace game {

class health : public host::Behaviour {
public:
    static constexpr const char* typeName = "health";
    static void Reflect(host::TypeBuilder<health>& t) { t.field("colrchng", &health::colrchng); }

    host::Ref<host::GameObject> colrchng; // kept for the scenes that set it; the bar does not read it

    void Start() override;
    void Update() override;

    // The slider value for a displayed health.
    static float fill(float shownHealth) { return shownHealth / 100; }

private:
    host::Ref<host::Slider> slider_;
};

} // namespace game
