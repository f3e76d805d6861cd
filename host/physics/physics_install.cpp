/*
 * Registers the physics component types and applies the game's physics settings to a World's
 * PhysicsWorld.
 */
#include "host/physics/physics_install.h"

#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/physics/character_controller.h"
#include "host/physics/mesh_collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/rigidbody.h"
#include "host/physics/terrain_collider.h"

namespace host {

void registerPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<Collider>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<MeshCollider>();
    r.add<TerrainCollider>();
    r.add<Rigidbody>();
    r.add<CharacterController>();
}

void installPhysics(World& world) {
    registerPhysicsTypes();
    ContentDiagnostics diag;
    // Settings are applied even when there is no physics.json: the loader then returns the
    // defaults, so the World ends up with a full set either way.
    PhysicsWorld::of(world).apply(loadPhysicsSettings(diag));
}

} // namespace host
