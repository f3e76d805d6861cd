#pragma once
// A canvas label that hangs over a target in the world: each frame its pivot is placed 50 screen
// pixels above where the main camera sees the target.
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/gui/canvas.h"
#include "host/math/rect.h"
#include "host/math/vector.h"

namespace game {

class textTargeting : public host::Behaviour {
public:
    static constexpr const char* typeName = "textTargeting";
    static void Reflect(host::TypeBuilder<textTargeting>& t) { t.field("target", &textTargeting::target); }

    static constexpr float raisePixels = 50; // screen pixels between the target and the label

    host::Ref<host::Transform> target;

    void Start() override;
    void Update() override;

    // The local position that puts an element's pivot on a screen point (pixels, origin
    // bottom-left), given the screen rectangle of the rectangle it is laid out in and the
    // canvas scale (screen pixels per canvas unit).
    static host::Vector2 localFor(const host::RectTransform& element, host::Vector2 screenPoint,
                                  const host::Rect& parentOnScreen, float canvasScale);

private:
    host::Ref<host::RectTransform> rect_;
    host::Ref<host::Canvas> canvas_;
    host::Rect parentOnScreen() const;
};

} // namespace game
