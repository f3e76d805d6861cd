/*
 * Installing means asking AdsModule::of for the world's module.
 */
#include "host/kits/ads/ads_install.h"

#include "host/kits/ads/ad_hub.h"

namespace host {

void installAds(World& world) { ads::AdsModule::of(world); }

} // namespace host
