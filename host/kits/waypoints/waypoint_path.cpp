/*
 * Routes are read live from the path object's children, so moved or added markers count from the
 * next call on. Waking adds a path to the registry module of the current World, and destruction
 * takes it out. Lookups by name walk that list and ask each live path for its current name.
 */
#include "host/kits/waypoints/waypoint_path.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/core/world.h"

namespace host {

const std::string& WaypointPath::registeredName() const {
    return pathName.empty() ? gameObject().name : pathName;
}

void WaypointPath::Awake() { WaypointRegistry::of(World::require()).add(*this); }

void WaypointPath::OnDestroy() { WaypointRegistry::of(World::require()).remove(*this); }

int WaypointPath::pointCount() const { return transform().childCount(); }

Vector3 WaypointPath::point(int i) const { return transform().GetChild(i).position(); }

float WaypointPath::length() const {
    float total = 0;
    for (int i = 1; i < pointCount(); ++i)
        total += Vector3::Distance(point(i - 1), point(i));
    // The closing leg counts once: markers at the corners of a 3-4-5 triangle give 7 open and 12
    // closed.
    if (closed && pointCount() > 1) total += Vector3::Distance(point(pointCount() - 1), point(0));
    return total;
}

WaypointRegistry& WaypointRegistry::of(World& world) {
    if (auto* m = world.module<WaypointRegistry>()) return *m;
    return world.addModule<WaypointRegistry>();
}

void WaypointRegistry::add(WaypointPath& path) {
    for (const auto& ref : paths_)
        if (ref.get() == &path) return;
    paths_.emplace_back(path);
    if (path.pointCount() == 0)
        log::warnf("waypoints: path \"{}\" has no markers (child objects)", path.registeredName());
}

void WaypointRegistry::remove(WaypointPath& path) {
    // Also sweeps out references whose path has already gone.
    std::erase_if(paths_, [&](const Ref<WaypointPath>& ref) { return !ref || ref.get() == &path; });
}

WaypointPath* WaypointRegistry::find(const std::string& name) const {
    // Backwards, since add() appends: the first match is the newest.
    for (auto it = paths_.rbegin(); it != paths_.rend(); ++it)
        if (WaypointPath* p = it->get(); p && p->registeredName() == name) return p;
    return nullptr;
}

std::vector<std::string> WaypointRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& ref : paths_)
        if (ref) out.push_back(ref->registeredName());
    std::sort(out.begin(), out.end());
    // unique() drops only neighbouring duplicates, hence the sort first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace host
