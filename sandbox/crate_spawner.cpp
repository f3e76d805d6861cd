/*
 * Start() sets up a repeating call to Spawn(), which drops a randomly placed and turned copy of
 * the crate and has it destroyed after its lifetime.
 */
#include "sandbox/crate_spawner.h"

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/math/random.h"

namespace sandbox {

void CrateSpawner::Start() {
    if (!crate) {
        host::log::warnf("CrateSpawner on '{}' has no crate to spawn", name());
        return;
    }
    // The name is a string, so it must match the one registered in Reflect().
    InvokeRepeating("Spawn", 0, interval);
}

void CrateSpawner::Spawn() {
    host::Vector3 at = transform().position() + host::Vector3(host::Random::Range(-spread, spread), 0,
                                                              host::Random::Range(-spread, spread));
    auto copy =
        host::Instantiate(crate, at, host::Quaternion::Euler(0, host::Random::Range(0.0f, 360.0f), 0));
    host::Destroy(copy, lifetime);
    ++spawned;
}

} // namespace sandbox
