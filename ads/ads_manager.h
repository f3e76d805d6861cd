#pragma once
// The one place the game shows ads through. It lives on a scene object that survives every
// scene load and is reached through Instance(): network A's top banner, bottom medium
// rectangle, interstitial and rewarded video; network B's videos; and the entry points of
// networks C and D, which the game keeps but does not use.
#include <functional>
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/ads/network_a.h"
#include "host/kits/ads/network_b.h"

namespace game {

class AdsManager : public host::Behaviour {
public:
    static constexpr const char* typeName = "AdsManager";
    static void Reflect(host::TypeBuilder<AdsManager>& t) {
        t.field("fallbackBannerId", &AdsManager::fallbackBannerId);
        t.method("showBanner", &AdsManager::showBanner);
        t.method("hideBanner", &AdsManager::hideBanner);
        t.method("ShowBanneratBottom", &AdsManager::ShowBanneratBottom);
        t.method("hideBanner2", &AdsManager::hideBanner2);
        t.method("ShowInterstitail", &AdsManager::ShowInterstitail);
        t.method("HideInterstitial", &AdsManager::HideInterstitial);
        t.method("ShowVideoAd", &AdsManager::ShowVideoAd);
        t.method("showVideo", &AdsManager::showVideo);
        t.method("ShowVideoOrInterstitial", &AdsManager::ShowVideoOrInterstitial);
        t.method("Levelcomplete", &AdsManager::Levelcomplete);
        t.method("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd);
        t.method("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
        t.method("onNetworkCEventReceived", &AdsManager::onNetworkCEventReceived);
    }
    static void ResetStatics() { _instance = {}; }

    // The banner ad unit used when the top banner is asked for before initialisation.
    std::string fallbackBannerId = "a-banner-fallback";

    // The surviving instance: the first AdsManager of the loaded scenes when none is held.
    static host::Ref<AdsManager> Instance();

    void Awake() override;

    // ---- network A banners
    void initBanner(const std::string& id);
    void initBanner2(const std::string& id);
    void showBanner();
    void hideBanner();
    void ShowBanneratBottom();
    void hideBanner2();
    // ---- network A interstitial
    void initInterstitial(const std::string& id);
    void ShowInterstitail();
    void HideInterstitial();
    // ---- network B
    void InitVideoAds(const std::string& id);
    void ShowVideoAd();
    void showVideo();
    void ShowVideoOrInterstitial();
    void Levelcomplete();
    void ShowRewardedVideoAd();
    // ---- network A rewarded video
    void RequestRewardedVideo(const std::string& id);
    void ShowRewardedVideo();
    // ---- network A native ads: the settings are kept, nothing is shown
    void initSmallNativeAd(const std::string& id, int width, int height, host::ads::a::AdPosition position);
    void initMediumNativeAd(const std::string& id, int width, int height, host::ads::a::AdPosition position);
    void initLargeNativeAd(const std::string& id, int width, int height, host::ads::a::AdPosition position);
    void loadNativeAd(const std::string&) {}
    void showNativeAds(const std::string&) {}
    void hideSmallNativeAd() {}
    void hideMediumNativeAd() {}
    void hideLargeNativeAd() {}
    // ---- networks C and D: entry points the game does not use
    void InitNetworkC(const std::string&) {}
    void LoadNetworkC() {}
    void ShowNetworkC() {}
    void LoadNetworkCRewardedVideo() {}
    void ShowNetworkCRewardedVideo() {}
    void onNetworkCEventReceived(const std::string& text);
    void InitNetworkD(const std::string&) {}
    void networkDShow() {}

    // What the manager holds, for the game's checks and the tests.
    const std::shared_ptr<host::ads::a::BannerView>& topBanner() const { return bannerView; }
    const std::shared_ptr<host::ads::a::BannerView>& bottomBanner() const { return bannerView2; }
    const std::shared_ptr<host::ads::a::InterstitialAd>& interstitialAd() const { return interstitial; }
    bool interstitialPending() const { return showPendingInterstitial; }
    const std::string& rewardedUnit() const { return rewardedVideoID; }
    struct NativeSettings {
        std::string id;
        int width = 0, height = 0;
        host::ads::a::AdPosition position = host::ads::a::AdPosition::Top;
    };
    const NativeSettings& smallNative() const { return small_; }
    const NativeSettings& mediumNative() const { return medium_; }
    const NativeSettings& largeNative() const { return large_; }

private:
    static inline host::Ref<AdsManager> _instance;
    void keepInstance();

    std::shared_ptr<host::ads::a::BannerView> bannerView, bannerView2;
    std::shared_ptr<host::ads::a::InterstitialAd> interstitial;
    bool showPendingInterstitial = false;
    std::shared_ptr<host::ads::a::RewardBasedVideoAd> rewardedVideo;
    bool rewardedHandlersAttached_ = false;
    std::string rewardedVideoID;
    // Network B's result callback for rewarded videos, made on first use.
    std::function<void(host::ads::b::ShowResult)> videoResult_;
    NativeSettings small_, medium_, large_;
};

} // namespace game
