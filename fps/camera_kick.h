#pragma once
// On the main camera, after every frame: follows the player's body smoothly (with the lean),
// lets the camera's rotation settle back to rest, and composes its angles from the animated kick
// rates, the head bob, the lean and the strafe roll. The eyes follow the walker's stance. It also dips the
// weapon on landing. Other behaviours find the player and its weapons here.
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {
class FPSWalker;
class Ironsights;
class WorldRecenter;
} // namespace host

namespace game {

class FPSPlayer;

class CameraKick : public host::Behaviour {
public:
    static constexpr const char* typeName = "CameraKick";
    static void Reflect(host::TypeBuilder<CameraKick>& t);

    host::Ref<host::GameObject> gun; // kept for the scenes; the camera does not use it
    host::Ref<host::GameObject> playerObj;
    host::Ref<host::GameObject> weaponObj;
    host::Ref<host::FPSWalker> FPSWalkerComponent;
    host::Ref<host::Ironsights> IronsightsComponent;
    host::Ref<FPSPlayer> FPSPlayerComponent;
    host::Ref<host::WorldRecenter> WorldRecenterComponent;

    // Kick rates set by the camera's own animation clips, in degrees per 1/75 s.
    float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;
    host::Vector3 bobAngles{}; // head-bob angles from the bob components
    float dampOriginX = 0;     // camera offset to the right of the followed point, metres
    float dampOriginY = 0;     // and above it, standing (crouch and prone lower it)

    void Start() override;
    void LateUpdate() override;

    float returnSpeed() const { return returnSpeed_; }
    float gunDown() const { return gunDown_; }
    // How far below the standing eye height the walker's stance has brought the eyes, metres.
    float stanceDrop() const;
    host::Vector3 followPoint() const { return tempLerpPos_; }

private:
    float returnSpeed_ = 4;  // 1/s, rest-return rate
    bool landState_ = false; // on the ground with its landing registered
    float landStartTime_ = 0, landElapsedTime_ = 0;
    float landTime_ = 0.35f; // seconds of landing dip
    float landAmt_ = 20;     // dip speed per second
    float landValue_ = 0;
    float gunDown_ = 0;
    host::Vector3 tempLerpPos_{}, dampVel_{}, targetPos_{};
    float camSmoothSpeed_ = 0.075f; // seconds of smoothing in the player's normal place
    float lerpSpeedAmt_ = 0;
    float strafeRollAmt_ = 0;

    void follow(float dt);
    void settleAndCompose(float dt);
    void landingDip(float dt);
    bool playerInNormalPlace() const;
};

} // namespace game
