#pragma once
// An on-screen thumb stick made of two screen textures among the object's children: the base
// ring (first) and the knob (second). A finger landing in the active area takes the stick; the
// knob follows it within the ring's radius and the stick publishes a direction, an angle and a
// force from 0 to 1. Ring and knob fade in on a grab and out on release, and the knob glides
// back to the middle. While held it can switch a second stick on.
//
// Given a control name, the stick's direction times its force also reads as the touch kit's
// "Horizontal" and "Vertical" axes under that name ("Joystick0" steers the first-person player).
#include <cstdint>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/gui/screen_elements.h"
#include "host/kits/touch/touch_controls.h"
#include "host/math/rect.h"
#include "host/math/vector.h"

namespace game {

class JoystickCircle : public host::TouchControl {
public:
    enum class OutputForceType : int { Linear = 0, Cubic = 1, Exponential = 2 };

    static constexpr const char* typeName = "JoystickCircle";
    static void Reflect(host::TypeBuilder<JoystickCircle>& t) {
        t.field("isActive", &JoystickCircle::isActive);
        t.field("isDynamicLocation", &JoystickCircle::isDynamicLocation);
        t.field("touchOffsetRatio", &JoystickCircle::touchOffsetRatio);
        t.field("areaAvailableRatio", &JoystickCircle::areaAvailableRatio);
        t.field("isThumbAreaAlwaysVisible", &JoystickCircle::isThumbAreaAlwaysVisible);
        t.field("isThumbFingerAlwaysVisible", &JoystickCircle::isThumbFingerAlwaysVisible);
        t.field("timeFadeInThumbArea", &JoystickCircle::timeFadeInThumbArea);
        t.field("timeFadeOutThumbArea", &JoystickCircle::timeFadeOutThumbArea);
        t.field("timeFadeInThumbFinger", &JoystickCircle::timeFadeInThumbFinger);
        t.field("timeFadeOutThumbFinger", &JoystickCircle::timeFadeOutThumbFinger);
        t.field("timeReturnBackOrigin", &JoystickCircle::timeReturnBackOrigin);
        t.field("radiusThumbAreaRatio", &JoystickCircle::radiusThumbAreaRatio);
        t.field("otherJoystickToControl", &JoystickCircle::otherJoystickToControl);
        t.field("forceOutputType", &JoystickCircle::forceOutputType);
        t.field("outputAngleRad", &JoystickCircle::outputAngleRad);
        t.field("outputXY", &JoystickCircle::outputXY);
        t.field("outputForce", &JoystickCircle::outputForce);
        t.field("controlName", &JoystickCircle::controlName);
        t.method("Disable", &JoystickCircle::Disable);
        t.method("Reset", &JoystickCircle::Reset);
        t.method("TouchControlForJoystick", &JoystickCircle::TouchControlForJoystick);
    }

    JoystickCircle() { area = {0, 0, 0, 0}; }

    bool isActive = true;
    bool isDynamicLocation = true;
    host::Vector2 touchOffsetRatio;               // fractions of the screen width and height
    host::Rect areaAvailableRatio{0, 0, 0.5f, 1}; // touch coordinates: the left half by default
    bool isThumbAreaAlwaysVisible = false, isThumbFingerAlwaysVisible = false;
    float timeFadeInThumbArea = 0.4f, timeFadeOutThumbArea = 0.4f; // seconds
    float timeFadeInThumbFinger = 0.4f, timeFadeOutThumbFinger = 0.4f;
    float timeReturnBackOrigin = 0.2f; // seconds for the knob to glide home
    float radiusThumbAreaRatio = 0;    // of the screen width; 0 takes it from the ring's scale
    host::Ref<JoystickCircle> otherJoystickToControl;
    OutputForceType forceOutputType = OutputForceType::Linear;

    float outputAngleRad = 0; // from straight up towards the right
    host::Vector2 outputXY;   // (sin, cos) of the angle
    float outputForce = 0;    // 0 .. 1

    // Derived on the first frame (pixels).
    host::Ref<host::GUITexture> thumbArea, thumbFinger;
    host::Rect areaAvailable;
    host::Vector2 touchOffset;
    float radiusThumbArea = 0;
    host::Vector2 positionInitialThumbArea; // the ring's centre
    int lastFingerId = -1;
    bool isResetPreviously = true;
    float alphaInitialThumbArea = 1, alphaInitialThumbFinger = 1;
    host::Vector2 touchPositionFinger;
    bool isHitOnRect = false, hasTouchOnButton = false;

    void Start() override;
    void Update() override;

    void Disable();
    void Reset();
    void showThumbArea(host::Vector2 centerPositionThumbArea);
    void showThumbFinger(host::Vector2 touchPositionFinger);
    void TouchControlForJoystick();

    host::Sequence ReturnBackThumbFingerToOrigin(float timeToReturnBack);
    host::Sequence FadeInSequence(host::Ref<host::GUITexture> element, float time, float alpha);
    host::Sequence FadeOutSequence(host::Ref<host::GUITexture> element, float time, float alpha);

    // As a touch-kit control: read, never handed fingers (the stick reads the touches itself).
    bool wants(host::Vector2) const override { return false; }
    void track(const std::vector<const host::Touch*>&) override {}
    float axis(std::string_view name) const override;

    bool gliding() const { return glide_.running; }

private:
    struct Running {
        host::SequenceHandle handle;
        bool running = false;
        bool fadingIn = false;
    };
    Running glide_, areaFade_, fingerFade_;
    bool ready_ = false; // both elements were found

    Running& fadeOf(const host::GUITexture* element);
    host::Sequence fadeSteps(host::Ref<host::GUITexture> element, float time, float alpha, bool in);
    void startFade(host::Ref<host::GUITexture> element, float time, float alpha, bool in);
};

} // namespace game

template <>
struct host::EnumNames<game::JoystickCircle::OutputForceType> {
    static constexpr std::pair<const char*, game::JoystickCircle::OutputForceType> values[] = {
        {"Linear", game::JoystickCircle::OutputForceType::Linear},
        {"Cubic", game::JoystickCircle::OutputForceType::Cubic},
        {"Exponential", game::JoystickCircle::OutputForceType::Exponential}};
};
