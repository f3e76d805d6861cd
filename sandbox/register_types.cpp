#include "sandbox/register_types.h"

#include "host/core/type_registry.h"
#include "sandbox/crate_spawner.h"
#include "sandbox/scene_cycler.h"
#include "sandbox/spinner.h"

namespace sandbox {

void registerTypes(host::TypeRegistry& registry) {
    registry.add<Spinner>();
    registry.add<CrateSpawner>();
    registry.add<SceneCycler>();
}

} // namespace sandbox
