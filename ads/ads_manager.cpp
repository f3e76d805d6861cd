/*
 * Keeps one ad manager alive across scenes and runs the load, show and reload cycle of each kind
 * of ad. The init and request methods create or fetch an ad and start its load; the show methods
 * display it if ready, and otherwise may start a load or do nothing. Closing an interstitial or a
 * network A rewarded video loads the next one. Handlers capture a reference to the manager and
 * check it before use, because an event can arrive after the manager is gone.
 */
#include "ads/ads_manager.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/storage/player_prefs.h"

namespace game {

namespace a = host::ads::a;
namespace b = host::ads::b;

namespace {
// The network B placement of rewarded videos.
constexpr const char* kRewardedPlacement = "rewardedVideo";
} // namespace

// ---------------------------------------------------------------- the surviving instance

host::Ref<AdsManager> AdsManager::Instance() {
    // Covers a call made before the manager's own Awake. When that Awake runs later it finds
    // itself already held and changes nothing.
    if (!_instance) {
        _instance = host::FindObjectOfType<AdsManager>();
        if (_instance) _instance->keepInstance();
    }
    return _instance;
}

void AdsManager::keepInstance() { host::World::require().dontDestroyOnLoad(gameObject()); }

void AdsManager::Awake() {
    if (!_instance) {
        _instance = this;
        keepInstance();
    } else if (_instance.get() != this) {
        // A later scene's copy: the first one serves the whole run.
        host::Destroy(&gameObject());
    }
}

// ---------------------------------------------------------------- banners

void AdsManager::initBanner(const std::string& id) {
    bannerView = a::BannerView::Create(id, a::AdSize::Banner(), a::AdPosition::TopRight);
    bannerView->LoadAd(a::AdRequest{});
    // bannerView is set by now, so hideBanner goes straight to Hide. Were it still null,
    // hideBanner would call initBanner again and the two would recurse.
    hideBanner();
}

void AdsManager::initBanner2(const std::string& id) {
    bannerView2 = a::BannerView::Create(id, a::AdSize::MediumRectangle(), a::AdPosition::BottomLeft);
    bannerView2->LoadAd(a::AdRequest{});
    bannerView2->Hide();
}

void AdsManager::showBanner() {
    if (!bannerView) {
        initBanner(fallbackBannerId); // made hidden; the next call shows it
        return;
    }
    bannerView->Show();
}

// With no banner yet this still creates and loads the fallback one, hidden, so that a later
// showBanner has a view to show.
void AdsManager::hideBanner() {
    if (!bannerView) {
        initBanner(fallbackBannerId);
        return;
    }
    bannerView->Hide();
}

void AdsManager::ShowBanneratBottom() {
    if (bannerView2) bannerView2->Show();
}

void AdsManager::hideBanner2() {
    if (bannerView2) bannerView2->Hide();
}

// ---------------------------------------------------------------- interstitial

void AdsManager::initInterstitial(const std::string& id) {
    interstitial = a::InterstitialAd::Create(id);
    interstitial->LoadAd(a::AdRequest{});
    host::Ref<AdsManager> self(this);
    interstitial->OnAdClosed.add([self] {
        if (!self) return;
        host::log::info("interstitial closed.");
        // Loads the next interstitial ahead of time, so that a later show can find it ready.
        self->interstitial->LoadAd(a::AdRequest{});
    });
    interstitial->OnAdLoaded.add([self] {
        if (!self || !self->showPendingInterstitial) return;
        // Cleared before showing, so one request gives one show: after the ad closes, the reload
        // fires this handler again, finds the flag false and shows nothing.
        self->showPendingInterstitial = false;
        self->interstitial->Show();
    });
}

// Does nothing before initInterstitial. An ad that is not loaded leaves the request pending for
// the OnAdLoaded handler.
void AdsManager::ShowInterstitail() {
    if (!interstitial) return;
    if (interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // Shown as soon as the new load completes, unless HideInterstitial comes first.
    showPendingInterstitial = true;
    interstitial->LoadAd(a::AdRequest{});
}

void AdsManager::HideInterstitial() { showPendingInterstitial = false; }

// ---------------------------------------------------------------- network B

void AdsManager::InitVideoAds(const std::string& id) {
    // Once network B is initialised, a different identifier passed here has no effect.
    if (!b::Advertisement::isInitialized()) b::Advertisement::Initialize(id);
}

void AdsManager::ShowVideoAd() {
    if (b::Advertisement::IsReady()) b::Advertisement::Show();
}

void AdsManager::showVideo() { ShowVideoAd(); }

// Prefers a network B video; the interstitial it falls back on may appear later, when its load
// completes.
void AdsManager::ShowVideoOrInterstitial() {
    if (b::Advertisement::IsReady())
        b::Advertisement::Show();
    else
        ShowInterstitail();
}

void AdsManager::Levelcomplete() { ShowVideoOrInterstitial(); }

void AdsManager::ShowRewardedVideoAd() {
    if (!b::Advertisement::IsReady(kRewardedPlacement)) return;
    // The callback logs the outcome and grants nothing, even for Finished. It captures nothing, so
    // one copy serves every show.
    if (!videoResult_)
        videoResult_ = [](b::ShowResult r) {
            const std::string name = b::nameOf(r);
            host::log::info(name);
            if (r == b::ShowResult::Finished)
                host::log::info("Watched full Video . Result was :: " + name);
            else
                host::log::info("No award given. Result was :: " + name);
        };
    b::Advertisement::Show(kRewardedPlacement, {videoResult_});
}

// ---------------------------------------------------------------- network A rewarded video

void AdsManager::RequestRewardedVideo(const std::string& id) {
    // ShowRewardedVideo and the close handler pass rewardedVideoID itself as id, so there this is
    // a harmless self-assignment.
    rewardedVideoID = id;
    rewardedVideo = a::RewardBasedVideoAd::Instance();
    // The handlers are added once per manager. Adding them on each request would make one closing
    // start several loads and one reward be handled several times.
    if (!rewardedHandlersAttached_) {
        rewardedHandlersAttached_ = true;
        host::Ref<AdsManager> self(this);
        rewardedVideo->OnAdLoaded.add([] { host::log::info("HandleRewardBasedVideoLoaded event received"); });
        rewardedVideo->OnAdFailedToLoad.add([](const std::string& message) {
            host::log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        });
        rewardedVideo->OnAdOpening.add(
            [] { host::log::info("HandleRewardBasedVideoOpened event received"); });
        rewardedVideo->OnAdStarted.add(
            [] { host::log::info("HandleRewardBasedVideoStarted event received"); });
        rewardedVideo->OnAdClosed.add([self] {
            host::log::info("HandleRewardBasedVideoClosed event received");
            if (self) self->RequestRewardedVideo(self->rewardedVideoID);
        });
        // The amount and type are only logged. What is stored is a flag, so a second reward before
        // it is cleared leaves the same value.
        rewardedVideo->OnAdRewarded.add([](const a::Reward& reward) {
            host::log::infof("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount,
                             reward.type);
            // Runs on the host's loop: the networks queue their events there.
            host::PlayerPrefs::SetString("GetReward", "true");
            host::PlayerPrefs::Save();
        });
    }
    rewardedVideo->LoadAd(a::AdRequest{}, id);
}

// When no video is ready, this starts a load and returns; unlike the interstitial, nothing is
// shown when that load completes, so the player has to ask again.
void AdsManager::ShowRewardedVideo() {
    if (rewardedVideo && rewardedVideo->IsLoaded()) {
        rewardedVideo->Show();
        return;
    }
    RequestRewardedVideo(rewardedVideoID);
    host::log::info("Reward based video ad is not ready yet.");
}

// ---------------------------------------------------------------- native settings

namespace {
// An empty identifier leaves the earlier settings whole; otherwise all four values are replaced
// together.
void keep(AdsManager::NativeSettings& into, const std::string& id, int w, int h, a::AdPosition p) {
    if (id.empty()) return;
    into = {id, w, h, p};
}
} // namespace

void AdsManager::initSmallNativeAd(const std::string& id, int w, int h, a::AdPosition p) {
    keep(small_, id, w, h, p);
}
void AdsManager::initMediumNativeAd(const std::string& id, int w, int h, a::AdPosition p) {
    keep(medium_, id, w, h, p);
}
void AdsManager::initLargeNativeAd(const std::string& id, int w, int h, a::AdPosition p) {
    keep(large_, id, w, h, p);
}

// ---------------------------------------------------------------- network C events

void AdsManager::onNetworkCEventReceived(const std::string& text) {
    // Each test looks for its word anywhere in the text, with case mattering, and the first match
    // decides. Text with none of the words is ignored.
    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        return; // fields "|"-separated, field 1 the amount: nothing is granted
    }
    if (text.find("LOADEDREWARDED") != std::string::npos) return;
    if (text.find("LOADREWARDEDFAILED") != std::string::npos) return;
    if (text.find("HIDDENREWARDED") != std::string::npos) LoadNetworkCRewardedVideo();
}

} // namespace game
