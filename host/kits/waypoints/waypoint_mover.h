#pragma once
// Carries its object along a named path of the World's path registry at a steady speed,
// optionally turning to face along the path, and either loops or stops at the last marker.
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

class WaypointPath;

class WaypointMover : public Behaviour {
public:
    static constexpr const char* typeName = "WaypointMover";
    static void Reflect(TypeBuilder<WaypointMover>& t) {
        t.field("pathName", &WaypointMover::pathName);
        t.field("speed", &WaypointMover::speed);
        t.field("faceAlongPath", &WaypointMover::faceAlongPath);
        t.field("levelFacing", &WaypointMover::levelFacing);
        t.field("turnSpeed", &WaypointMover::turnSpeed);
        t.field("loop", &WaypointMover::loop);
        t.field("playOnStart", &WaypointMover::playOnStart);
        t.field("snapToStart", &WaypointMover::snapToStart);
        t.field("endMessage", &WaypointMover::endMessage);
        t.method("SetPath", &WaypointMover::SetPath);
        t.method("Play", &WaypointMover::Play);
        t.method("Stop", &WaypointMover::Stop);
    }

    std::string pathName;
    float speed = 10;          // metres per second of scaled game time
    bool faceAlongPath = true; // turn the object towards the marker it is heading for
    bool levelFacing = true;   // face by heading only (no pitch), as a hovering craft does
    float turnSpeed = 90;      // degrees per second; 0 turns at once
    bool loop = false;         // after the last marker, run on to the first again
    bool playOnStart = true;
    bool snapToStart = false; // place the object on the first marker when the path is taken
    std::string endMessage;   // sent to this object when a one-way path reaches its last marker

    void Start() override;
    void Update() override;

    // Takes the registered path of that name from its first marker; unknown names are logged
    // and leave the mover where it is, stopped.
    void SetPath(std::string name);
    void Play();
    void Stop();

    bool moving() const { return moving_; }
    bool reachedEnd() const { return reachedEnd_; }
    int targetIndex() const { return target_; }
    WaypointPath* path() const;

private:
    bool moving_ = false;
    bool reachedEnd_ = false;
    int target_ = 0;
    bool warnedMissing_ = false;
    Ref<WaypointPath> path_; // the path taken by the last SetPath

    void arriveAtEnd();
    void face(Vector3 direction, float dt);
};

} // namespace host
