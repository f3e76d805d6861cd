#include "host/app/host_modules.h"

#include "host/app/options.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"

namespace host {

void registerHostTypes() { TypeRegistry::instance().add<Transform>(); }

void installHostModules(World&, const AppOptions&) {}

} // namespace host
