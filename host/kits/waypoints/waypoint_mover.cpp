/*
 * Moves an object along a named path of markers at a steady speed, optionally turning it to face
 * its way. SetPath chooses the path and resets progress, Update advances towards the marker at
 * target_, and arriveAtEnd stops the movement and reports it. The path is looked up by name on
 * each use, so one that disappears is noticed in the next moving Update.
 */
#include "host/kits/waypoints/waypoint_mover.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/trace.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/waypoints/waypoint_path.h"
#include "host/math/quaternion.h"

namespace host {

WaypointPath* WaypointMover::path() const { return WaypointRegistry::of(World::require()).find(pathName); }

void WaypointMover::Start() {
    if (!playOnStart) return;
    SetPath(pathName);
}

void WaypointMover::SetPath(std::string name) {
    // The name is taken by value, which lets Play pass pathName itself.
    pathName = std::move(name);
    target_ = 0;
    reachedEnd_ = false;
    path_ = WaypointRegistry::of(World::require()).find(pathName);
    WaypointPath* p = path();
    if (!p || p->pointCount() == 0) {
        log::warnf("WaypointMover on \"{}\": no path named \"{}\" with markers", gameObject().name, pathName);
        moving_ = false;
        return;
    }
    if (snapToStart) {
        transform().setPosition(p->point(0));
        // Standing on marker 0 already, the object heads for marker 1; without the snap it first
        // travels to marker 0 from wherever it is.
        target_ = p->pointCount() > 1 ? 1 : 0;
    }
    moving_ = true;
}

void WaypointMover::Play() {
    // After Stop this resumes towards the same marker; after the end it starts the path over.
    if (reachedEnd_ || !path()) {
        SetPath(pathName);
        return;
    }
    moving_ = true;
}

void WaypointMover::Stop() { moving_ = false; }

void WaypointMover::Update() {
    if (!moving_) return;
    WaypointPath* p = path();
    if (!p || p->pointCount() == 0) {
        if (!warnedMissing_)
            log::warnf("WaypointMover on \"{}\": path \"{}\" is gone", gameObject().name, pathName);
        warnedMissing_ = true;
        moving_ = false;
        return;
    }
    const float dt = Time::deltaTime();
    float budget = speed * dt;
    Vector3 at = transform().position();
    Vector3 heading{};
    // Spend this frame's distance across as many markers as it reaches; a guard keeps a path of
    // coincident markers from spinning forever.
    for (int guard = 0; guard <= p->pointCount() && budget > 0; ++guard) {
        // With a budget of 0.5 and the marker 0.2 away, the object reaches it and spends the other
        // 0.3 towards the next one.
        const Vector3 goal = p->point(target_);
        const Vector3 toGoal = goal - at;
        const float dist = toGoal.magnitude();
        // A leg of almost no length keeps the previous heading, avoiding a division by zero.
        if (dist > 1e-5f) heading = toGoal / dist;
        if (dist > budget) {
            at = at + heading * budget;
            budget = 0;
            break;
        }
        at = goal;
        budget -= dist;
        if (target_ + 1 < p->pointCount()) {
            ++target_;
        } else if (loop) {
            target_ = 0;
        } else {
            // Position and facing are settled before arriveAtEnd, as its message may start a new
            // path that a later write would disturb.
            transform().setPosition(at);
            if (faceAlongPath && heading.sqrMagnitude() > 0) face(heading, dt);
            arriveAtEnd();
            return;
        }
    }
    transform().setPosition(at);
    if (faceAlongPath && heading.sqrMagnitude() > 0) face(heading, dt);
}

void WaypointMover::face(Vector3 direction, float dt) {
    if (levelFacing) direction.y = 0;
    // A purely vertical leg has no direction left once levelled, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-8f) return;
    const Quaternion want = Quaternion::LookRotation(direction.normalized());
    if (turnSpeed <= 0) {
        transform().setRotation(want);
        return;
    }
    transform().setRotation(Quaternion::RotateTowards(transform().rotation(), want, turnSpeed * dt));
}

void WaypointMover::arriveAtEnd() {
    // Both flags change before the message goes out, so a receiver that calls Play or SetPath
    // restarts the mover and is not overruled afterwards.
    moving_ = false;
    reachedEnd_ = true;
    trace::emit("waypoint_end", {{"object", gameObject().name}, {"path", pathName}});
    if (!endMessage.empty()) gameObject().SendMessage(endMessage);
}

} // namespace host
