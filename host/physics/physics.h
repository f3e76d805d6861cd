#pragma once
// The behaviours' face of physics queries and settings, on the current World. Queries see the
// scene as it is when they are called (moves made since the last step included). Unless told
// otherwise they test every layer but "Ignore Raycast", reach without limit and report trigger
// colliders (Physics::setQueriesHitTriggers changes the last for UseGlobal).
#include <limits>
#include <vector>

#include "host/core/layers.h"
#include "host/math/ray.h"
#include "host/physics/physics_types.h"

namespace host {

struct Physics {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);
    static constexpr uint32_t AllLayers = 0xffffffffu;
    using Q = QueryTriggerInteraction;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers, Q q = Q::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers, Q q = Q::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                        Q q = Q::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = DefaultRaycastLayers, Q q = Q::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              LayerMask mask = DefaultRaycastLayers, Q q = Q::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              LayerMask mask = DefaultRaycastLayers, Q q = Q::UseGlobal);
    // Anything between start and end.
    static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = DefaultRaycastLayers,
                         Q q = Q::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = DefaultRaycastLayers,
                         Q q = Q::UseGlobal);
    // A capsule whose cap centres are start and end.
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask = DefaultRaycastLayers,
                             Q q = Q::UseGlobal);
    static std::vector<Ref<Collider>> OverlapCapsule(Vector3 start, Vector3 end, float radius,
                                                     LayerMask mask = AllLayers, Q q = Q::UseGlobal);
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = DefaultRaycastLayers,
                            Q q = Q::UseGlobal);
    static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask mask = AllLayers,
                                                    Q q = Q::UseGlobal);

    // Contacts between two layers on or off (both orders), from now on.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void setGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
};

} // namespace host
