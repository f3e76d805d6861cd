#pragma once
// Trigger and collision contacts of one physics world: which collider pairs touch after each
// step, compared with the step before, delivered as enter / stay / exit to every enabled
// behaviour of both objects. Pairs are reported in the order their colliders were created
// (the older collider of a pair decides, then the younger), so runs repeat exactly.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/core/object_id.h"
#include "host/physics/physics_types.h"

class btCollisionDispatcher;

namespace host {

class PhysicsWorld;
class Collider;

class ContactTracker {
public:
    void update(PhysicsWorld& physics, btCollisionDispatcher& dispatcher);
    // A collider left: its pairs end without further callbacks.
    void forget(const Collider& c);
    size_t touchingPairs() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t first = 0, second = 0; // collider serials, first < second
        ObjectId a, b;                  // the colliders, a has serial first
        bool trigger = false;
        bool collision = false; // solid pair with a dynamic body: collision callbacks
        float distance = 1e30f;
        std::vector<ContactPoint> points; // normals point from b towards a
        Vector3 velocityA, velocityB;
        bool operator<(const Pair& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool sameAs(const Pair& o) const { return first == o.first && second == o.second; }
    };
    enum class Phase { Enter, Stay, Exit };
    void deliver(PhysicsWorld& physics, const Pair& pair, Phase phase);

    std::vector<Pair> previous_; // touching after the last step, sorted
    std::vector<Pair> current_;
    std::unordered_map<uint64_t, size_t> index_; // pair key to its place in current_
};

} // namespace host
