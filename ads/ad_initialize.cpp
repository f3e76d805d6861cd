/*
 * Starts the game's advertising when a scene loads and turns button presses into calls on the
 * AdsManager. Awake passes the scene's settings on once per run, guarded by a static flag that the
 * copies in different scenes share. The forwarding operations look the manager up afresh on each
 * call and keep no state of their own.
 */
#include "ads/ad_initialize.h"

#include "ads/ads_manager.h"
#include "host/core/log.h"
#include "host/core/time.h"

namespace game {

namespace {
// The manager every forwarding operation goes to; a scene without one is a content fault,
// reported once per call and otherwise ignored.
AdsManager* manager(const char* operation) {
    host::Ref<AdsManager> m = AdsManager::Instance();
    if (!m) host::log::warnf("adInitialize.{}: no AdsManager in the loaded scenes", operation);
    return m.get();
}
} // namespace

void adInitialize::Awake() {
    // Runs ahead of the once-per-run check, so a scene entered while time was stopped runs at
    // normal speed even when the ads are already set up.
    host::Time::setTimeScale(1);
    if (!initializeOnce) return;
    AdsManager* ads = manager("Awake");
    if (!ads) return; // the run's first manager initialises when a scene brings one
    initializeOnce = false;
    // initBanner leaves the view hidden; it appears when showTopBanner is called.
    ads->initBanner(BannerId);
    ads->initBanner2(BannerId);
    ads->initInterstitial(InterstitialId);
    ads->InitVideoAds(videoAppId);
    ads->initSmallNativeAd(smallNativeID, smallwidth, smallheight, smallNativePosition);
    ads->initMediumNativeAd(mediumNativeID, mediumwidth, mediumheight, mediumNativePosition);
    ads->initLargeNativeAd(largeNativeID, largewidth, largeheight, largeNativePosition);
    ads->RequestRewardedVideo(rewardedAdUnitId);
}

void adInitialize::showTopBanner() {
    if (auto* ads = manager("showTopBanner")) ads->showBanner();
}
void adInitialize::hideTopBanner() {
    if (auto* ads = manager("hideTopBanner")) ads->hideBanner();
}
void adInitialize::showInterstitial() {
    if (auto* ads = manager("showInterstitial")) ads->ShowInterstitail();
}
// Withdraws a show still waiting for its load; an interstitial already on screen is not closed.
void adInitialize::hideInterstitial() {
    if (auto* ads = manager("hideInterstitial")) ads->HideInterstitial();
}
void adInitialize::requestRewarded() {
    if (auto* ads = manager("requestRewarded")) ads->RequestRewardedVideo(rewardedAdUnitId);
}
// Plays network A's rewarded video, whereas showRewardedVideoAd goes to network B.
void adInitialize::showRewarded() {
    if (auto* ads = manager("showRewarded")) ads->ShowRewardedVideo();
}
void adInitialize::Showrewarded() { showRewarded(); }
void adInitialize::showVideoAd() {
    if (auto* ads = manager("showVideoAd")) ads->ShowVideoAd();
}
void adInitialize::showRewardedVideoAd() {
    if (auto* ads = manager("showRewardedVideoAd")) ads->ShowRewardedVideoAd();
}
void adInitialize::showNetworkCAd() {
    if (auto* ads = manager("showNetworkCAd")) ads->ShowNetworkCRewardedVideo();
}
void adInitialize::hideLargeNativeAd() { host::log::info("hide large native ad"); }

} // namespace game
