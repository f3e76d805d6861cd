#pragma once
// The head shot: while the view centre rests on a head, a left-button press fires a physical
// bullet from the camera along its view, which the bullet's own behaviour turns into an impact.
#include <string>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/physics/physics_types.h"

namespace game {

class FPSPlayer;

class headShotSlowMotion : public host::Behaviour {
public:
    static constexpr const char* typeName = "headShotSlowMotion";
    static void Reflect(host::TypeBuilder<headShotSlowMotion>& t) {
        t.field("bult", &headShotSlowMotion::bult);
        t.field("fpsP", &headShotSlowMotion::fpsP);
    }

    static constexpr const char* headTag = "head";
    static constexpr float pushForce = 10000; // newtons along the camera's view, one physics step

    host::Ref<host::GameObject> bult; // the bullet template, carrying a rigid body
    host::Ref<host::GameObject> fpsP; // the first-person player's object

    void Start() override;
    void Update() override;

    host::Ref<FPSPlayer> player() const { return fpsS_; }
    const host::RaycastHit& lastHit() const { return hit_; }

private:
    host::Ref<FPSPlayer> fpsS_;
    host::RaycastHit hit_;
    std::string loggedTag_; // the tag last written to the log
    bool loggedAny_ = false;
    void fire(const host::Vector3& from, const host::Vector3& along);
};

} // namespace game
