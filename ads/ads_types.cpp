/*
 * Makes the ad components known to the host by adding each class to the given registry.
 */
#include "ads/ads_types.h"

#include "ads/ad_initialize.h"
#include "ads/ad_view_scene.h"
#include "ads/ads_manager.h"
#include "host/core/type_registry.h"

namespace game {

void registerAdsTypes(host::TypeRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<adInitialize>();
    registry.add<AdViewScene>();
}

} // namespace game
