#pragma once
// A ball rolled by tipping the device and by the on-screen direction pad "dPad" (the touch kit's
// axes): every physics step it gets an impulse along the tilt, its spin is capped, and the main
// camera follows it 5 units behind along z at the camera's own height.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {
class Rigidbody;
}

namespace game {

class BallMove : public host::Behaviour {
public:
    static constexpr const char* typeName = "BallMove";
    static void Reflect(host::TypeBuilder<BallMove>&) {}

    static constexpr float kMaxAngularVelocity = 25; // radians per second
    static constexpr float kImpulsePerTilt = 5;      // per second of physics time
    static constexpr float kCameraBehind = 5;        // world units along -z

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    host::Vector3 currentTilt() const { return tilt; }

private:
    host::Ref<host::Rigidbody> body_;
    host::Vector3 tilt{};
    host::Ref<host::Transform> camera_;
};

} // namespace game
