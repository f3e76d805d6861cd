/*
 * Exposes the ad settings and button operations to the host by name, and holds the flag that
 * limits setup to once per run. The settings have to be in place before Awake, which reads them
 * and passes them on. Because the flag is static, the first copy to wake with a manager present
 * supplies the settings; a later copy's identifiers go unused, except that requestRewarded still
 * sends its own rewardedAdUnitId.
 */
#pragma once
// Ad configuration placed in a scene: on load it sets the time scale back to 1 and, once per
// run, hands its identifiers and native-ad settings to the AdsManager. Its operations forward
// to the manager, for binding to the scene's buttons.
#include <string>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/kits/ads/network_a.h"

namespace game {

class adInitialize : public host::Behaviour {
public:
    static constexpr const char* typeName = "adInitialize";
    // The strings are the names registered with the host, separate from the C++ names: a member
    // can be renamed in code without changing its registered name, as long as its string stays the
    // same.
    static void Reflect(host::TypeBuilder<adInitialize>& t) {
        t.field("BannerId", &adInitialize::BannerId);
        t.field("InterstitialId", &adInitialize::InterstitialId);
        t.field("videoAppId", &adInitialize::videoAppId);
        t.field("rewardedAdUnitId", &adInitialize::rewardedAdUnitId);
        t.field("smallNativeID", &adInitialize::smallNativeID);
        t.field("mediumNativeID", &adInitialize::mediumNativeID);
        t.field("largeNativeID", &adInitialize::largeNativeID);
        t.field("smallwidth", &adInitialize::smallwidth);
        t.field("smallheight", &adInitialize::smallheight);
        t.field("mediumwidth", &adInitialize::mediumwidth);
        t.field("mediumheight", &adInitialize::mediumheight);
        t.field("largewidth", &adInitialize::largewidth);
        t.field("largeheight", &adInitialize::largeheight);
        t.field("smallNativePosition", &adInitialize::smallNativePosition);
        t.field("mediumNativePosition", &adInitialize::mediumNativePosition);
        t.field("largeNativePosition", &adInitialize::largeNativePosition);
        t.method("showTopBanner", &adInitialize::showTopBanner);
        t.method("hideTopBanner", &adInitialize::hideTopBanner);
        t.method("showInterstitial", &adInitialize::showInterstitial);
        t.method("hideInterstitial", &adInitialize::hideInterstitial);
        t.method("requestRewarded", &adInitialize::requestRewarded);
        t.method("showRewarded", &adInitialize::showRewarded);
        // Differs from the entry above in case alone; both names lead to the same show.
        t.method("Showrewarded", &adInitialize::Showrewarded);
        t.method("showVideoAd", &adInitialize::showVideoAd);
        t.method("showRewardedVideoAd", &adInitialize::showRewardedVideoAd);
        t.method("showNetworkCAd", &adInitialize::showNetworkCAd);
        t.method("showSmallNativeAd", &adInitialize::showSmallNativeAd);
        t.method("showmediumNativeAd", &adInitialize::showmediumNativeAd);
        t.method("showlargeNativeAd", &adInitialize::showlargeNativeAd);
        t.method("hideSmallNativeAd", &adInitialize::hideSmallNativeAd);
        t.method("hideMediumNativeAd", &adInitialize::hideMediumNativeAd);
        t.method("hideLargeNativeAd", &adInitialize::hideLargeNativeAd);
        t.method("showNetworkD", &adInitialize::showNetworkD);
        t.method("showTestSuite", &adInitialize::showTestSuite);
    }
    // A static outlives scene loads, so a new run in the same process needs the flag raised again;
    // otherwise Awake would return right after setting the time scale.
    static void ResetStatics() { initializeOnce = true; }

    // Scene-set identifiers.
    std::string BannerId, InterstitialId, videoAppId, rewardedAdUnitId;
    // With an empty identifier the manager ignores that size's width, height and position as well,
    // and keeps what it had.
    std::string smallNativeID, mediumNativeID, largeNativeID;
    // Each pair travels with the identifier and position of the same size, so the small ad is
    // passed on as 280 by 80 unless the scene sets it.
    int smallwidth = 280, smallheight = 80;
    int mediumwidth = 280, mediumheight = 132;
    int largewidth = 280, largeheight = 250;
    host::ads::a::AdPosition smallNativePosition = host::ads::a::AdPosition::Top;
    host::ads::a::AdPosition mediumNativePosition = host::ads::a::AdPosition::Top;
    host::ads::a::AdPosition largeNativePosition = host::ads::a::AdPosition::Top;

    // Cleared by the first initialisation of the run.
    static inline bool initializeOnce = true;

    void Awake() override;

    void showTopBanner();
    void hideTopBanner();
    void showInterstitial();
    void hideInterstitial();
    void requestRewarded();
    void showRewarded();
    void Showrewarded();
    void showVideoAd();
    void showRewardedVideoAd();
    void showNetworkCAd();
    // The operations with empty bodies are still registered in Reflect, so removing one here means
    // removing its entry there.
    void showSmallNativeAd() {}
    void showmediumNativeAd() {}
    void showlargeNativeAd() {}
    void hideSmallNativeAd() {}
    void hideMediumNativeAd() {}
    void hideLargeNativeAd();
    void showNetworkD() {}
    void showTestSuite() {}
};

} // namespace game
