#pragma once
// Touch-drag look of the sniper view: drags inside the look area (the screen without its
// right-hand button strip) turn the object, or mouse motion when no finger touches the screen.
// Roll is removed every frame, also while the mission is paused.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/quaternion.h"
#include "host/math/rect.h"

namespace game {

class MouseLock : public host::Behaviour {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    static constexpr const char* typeName = "MouseLock";
    static void Reflect(host::TypeBuilder<MouseLock>& t);

    // Degrees of turn per pixel of drag (or per unit of mouse axis); the mission controller
    // sets them for the normal view, the scope and the dialogs.
    static inline float sensitivityX = 0.85f;
    static inline float sensitivityY = 0.85f;
    static void ResetStatics() { sensitivityX = sensitivityY = 0.85f; }

    RotationAxes axes = RotationAxes::MouseXAndY;
    float minimumX = -360, maximumX = 360;
    float minimumY = -20, maximumY = 20;
    float rotationX = 0, rotationY = 0;
    host::Quaternion originalRotation;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // The look area follows the window.
    void OnScreenSizeChanged() override;

    const host::Rect& lookArea() const { return rectRotate; }
    // A mission plays on this rig: it has a mission controller, not paused, no end dialog,
    // game time running.
    bool playing() const;

    // Wraps an angle once into (-360, 360] and clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

private:
    void turn(float dx, float dy, bool byTouch);
    host::Rect rectRotate;
};

} // namespace game

template <>
struct host::EnumNames<game::MouseLock::RotationAxes> {
    static constexpr std::pair<const char*, game::MouseLock::RotationAxes> values[] = {
        {"MouseXAndY", game::MouseLock::RotationAxes::MouseXAndY},
        {"MouseX", game::MouseLock::RotationAxes::MouseX},
        {"MouseY", game::MouseLock::RotationAxes::MouseY}};
};
