#include "level/level_types.h"

#include "host/core/type_registry.h"
#include "level/campaign_setup.h"

namespace game {

void registerLevelTypes(host::TypeRegistry& registry) { registry.add<CampaignSetup>(); }

} // namespace game
