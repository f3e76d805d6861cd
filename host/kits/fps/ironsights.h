#pragma once
// Aiming and the held weapon's motion, on the player: zooms (hold, toggle, or tap-to-toggle and
// hold-to-aim), blends the cameras' field of view to the weapon's zoomed view and the view model
// to its sights, bobs it with the stride, sways it against the look, lowers it while switching,
// sprinting or swimming, and dips it on landing. The head-bob angles it works out are handed to
// the camera's kick behaviour through bobAngles.
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

class Camera;
class FPSWalker;
class PlayerWeapons;
class WeaponBehavior;

class Ironsights : public Behaviour {
public:
    static constexpr const char* typeName = "Ironsights";
    static void Reflect(TypeBuilder<Ironsights>& t) {
        t.field("zoomMode", &Ironsights::zoomMode);
        t.field("defaultFov", &Ironsights::defaultFov);
        t.field("zoomSpeed", &Ironsights::zoomSpeed);
        t.field("gunObj", &Ironsights::gunObj);
        t.field("weaponCamObj", &Ironsights::weaponCamObj);
        t.field("weaponCamFov", &Ironsights::weaponCamFov);
        t.field("bobAmount", &Ironsights::bobAmount);
        t.field("strideLength", &Ironsights::strideLength);
        t.field("headBobDegrees", &Ironsights::headBobDegrees);
        t.field("swayAmount", &Ironsights::swayAmount);
        t.field("sprintStrafeRoll", &Ironsights::sprintStrafeRoll);
        t.field("walkStrafeRoll", &Ironsights::walkStrafeRoll);
    }

    int zoomMode = 2;             // 0: zoom while held, 1: each press toggles, 2: a tap toggles, a hold aims
    float defaultFov = 65;        // degrees, unzoomed
    float zoomSpeed = 9;          // 1/s: how fast the view blends in and out
    Ref<GameObject> gunObj;       // holder of the view models (bob, sway, aim offset)
    Ref<GameObject> weaponCamObj; // the camera drawing the view models
    float weaponCamFov = 50;
    float bobAmount = 0.018f;  // metres of view-model bob at walking speed
    float strideLength = 1.6f; // metres per bob cycle
    float headBobDegrees = 0.6f;
    float swayAmount = 0.0025f;    // metres per degree of look
    float sprintStrafeRoll = 2.0f; // degrees of roll per unit of strafe input
    float walkStrafeRoll = 1.0f;

    bool zoomed = false;
    bool reloading = false;
    float jumpAmt = 0;    // landing dip, written by the camera's kick behaviour (or by this one)
    float zoomAmount = 0; // 0 unzoomed .. 1 fully zoomed
    Vector3 bobAngles{};  // head bob for the camera kick (pitch, yaw, roll degrees)

    void Awake() override;
    void Start() override;
    void Update() override;

    // The zoomed field of view of the weapon now held, or defaultFov.
    float targetFov() const;

private:
    void updateZoom(WeaponBehavior* weapon, FPSWalker* walker);
    void placeGun(WeaponBehavior* weapon, FPSWalker* walker, float dt);

    InterfaceRef<FpsInput> input_;
    InterfaceRef<FpsPlayerTarget> player_;
    Ref<FPSWalker> walker_;
    Ref<PlayerWeapons> weapons_;
    Vector3 gunRest_{};
    Quaternion gunRestRotation_ = Quaternion::identity();
    Vector3 swayOffset_{};
    float bobPhase_ = 0;
    bool zoomWasHeld_ = false;
    float zoomPressTime_ = 0;
    bool zoomedByPress_ = false;
    float lastYaw_ = 0, lastPitch_ = 0;
    bool haveLastLook_ = false;
};

} // namespace host
