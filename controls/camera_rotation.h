#pragma once
// A camera that circles slowly around a target at a distance the mouse wheel changes; it stands
// still while the mission is paused or when it has no target.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class CameraRotation : public host::Behaviour {
public:
    static constexpr const char* typeName = "CameraRotation";
    static void Reflect(host::TypeBuilder<CameraRotation>& t) {
        t.field("target", &CameraRotation::target);
        t.field("distanceMin", &CameraRotation::distanceMin);
        t.field("distanceMax", &CameraRotation::distanceMax);
        t.field("yMinLimit", &CameraRotation::yMinLimit);
        t.field("yMaxLimit", &CameraRotation::yMaxLimit);
    }

    host::Ref<host::Transform> target;
    float distanceMin = 150, distanceMax = 250;
    int yMinLimit = -40, yMaxLimit = 80;

    void Start() override;
    void LateUpdate() override;

    float distance() const { return distanceCurrent; }
    float azimuth() const { return x; }
    float elevation() const { return y; }

private:
    float distanceInitial = 12.5f;
    float x = 1, y = 0; // azimuth and elevation, degrees
    float distanceCurrent = 0;
    bool right = false; // circling direction; nothing sets it
};

} // namespace game
