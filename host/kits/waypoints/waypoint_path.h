#pragma once
// A named route through the world: the path object's child markers, in sibling order, are its
// points. Paths enter the World's path registry when they wake and leave it when destroyed, so
// a mover can ask for a route by name ("heli2") without holding a reference to it.
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/module.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace host {

class World;

class WaypointPath : public Behaviour {
public:
    static constexpr const char* typeName = "WaypointPath";
    static void Reflect(TypeBuilder<WaypointPath>& t) {
        t.field("pathName", &WaypointPath::pathName);
        t.field("closed", &WaypointPath::closed);
    }

    std::string pathName; // empty: the object's name
    bool closed = false;  // a looping mover runs from the last point straight back to the first

    void Awake() override;
    void OnDestroy() override;

    const std::string& registeredName() const;
    int pointCount() const;
    // The world position of marker i (markers may move; they are read when asked for).
    Vector3 point(int i) const;
    float length() const;
};

// The World's registry of named paths. Names are read when a path is looked up, so a path named
// after it woke is still found; of two paths with one name the later one wins, as a scene's last
// definition would.
class WaypointRegistry : public WorldModule {
public:
    static WaypointRegistry& of(World& world);

    void add(WaypointPath& path);
    void remove(WaypointPath& path);
    WaypointPath* find(const std::string& name) const;
    std::vector<std::string> names() const;

    void sceneUnloading() override { paths_.clear(); }

private:
    std::vector<Ref<WaypointPath>> paths_;
};

} // namespace host
