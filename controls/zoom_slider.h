#pragma once
// Turns an on-screen slider's whole steps into the sniper rifle's zoomed field of view: raising
// the slider by a step narrows the view by a degree (more magnification), lowering it widens it.
// Fractions of a step count only when the slider crosses a whole number; the slider's own range
// is the only limit.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"
#include "host/kits/fps/weapon_behavior.h"

namespace game {

class zoomSlider : public host::Behaviour {
public:
    static constexpr const char* typeName = "zoomSlider";
    static void Reflect(host::TypeBuilder<zoomSlider>& t) { t.field("Sniper", &zoomSlider::Sniper); }

    host::Ref<host::GameObject> Sniper; // the weapon object with the kit's weapon component

    int PrezoomValue = 0;  // the slider's whole part at the last change
    int NextzoomValue = 0; // the slider's whole part this frame

    void Start() override;
    void Update() override;

    host::Ref<host::WeaponBehavior> weapon() const { return ir; }

private:
    host::Ref<host::WeaponBehavior> ir;
    host::Ref<host::Slider> slider_;
};

} // namespace game
