#pragma once
// Mouse and stick look on the camera's parent: yaw turns the player's body, pitch tilts the
// camera rig, clamped short of straight up and down. Input is smoothed over a few frames so a
// mouse feels steady without lag. Sensitivity and invert-Y come from the settings store.
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/math/vector.h"

namespace host {

class SmoothMouseLook : public Behaviour {
public:
    static constexpr const char* typeName = "SmoothMouseLook";
    static void Reflect(TypeBuilder<SmoothMouseLook>& t) {
        t.field("playerObj", &SmoothMouseLook::playerObj);
        t.field("minimumY", &SmoothMouseLook::minimumY);
        t.field("maximumY", &SmoothMouseLook::maximumY);
        t.field("smoothing", &SmoothMouseLook::smoothing);
        t.field("degreesPerUnit", &SmoothMouseLook::degreesPerUnit);
        t.field("invertY", &SmoothMouseLook::invertY);
        t.field("kickReturn", &SmoothMouseLook::kickReturn);
        t.field("lockPointer", &SmoothMouseLook::lockPointer);
    }
    // Shared by every look: 3 normally, 2.5 zoomed (the game's player switches it).
    static inline float sensitivity = 3;
    static void ResetStatics() { sensitivity = 3; }

    // The player's own sensitivity and invert-Y reach the look through the input map's look
    // axes, which the options screen scales; the look reads no settings of its own.

    Ref<GameObject> playerObj; // the body that yaws; empty: the nearest ancestor with an input record
    float minimumY = -85, maximumY = 85; // pitch limits, degrees (positive looks up)
    float smoothing = 0.035f;            // seconds over which look input is averaged
    float degreesPerUnit = 1.0f;         // degrees per unit of look axis at sensitivity 1
    bool invertY = false;
    float kickReturn = 7;    // 1/s: how fast a recoil kick settles
    bool lockPointer = true; // capture the mouse pointer while the level plays

    float yaw = 0, pitch = 0; // degrees; pitch positive looks up

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Faces the given heading and pitch at once (spawns, recentring, cut-scenes).
    void SetLook(float yawDegrees, float pitchDegrees);
    // A weapon's recoil: the view jumps by these degrees and settles back over a moment.
    void Kick(float pitchDegrees, float yawDegrees);
    Vector2 kickOffset() const { return {kickPitch_, kickYaw_}; }

private:
    InterfaceRef<FpsInput> input_;
    void apply();
    float smoothX_ = 0, smoothY_ = 0;
    float kickPitch_ = 0, kickYaw_ = 0;
};

} // namespace host
