/*
 * Declares ad objects that are used in one pattern: get the object from Create or Instance, attach
 * handlers to its events, call LoadAd, and call Show once the load has succeeded. The caller owns
 * banners and interstitials through the shared pointer, while the hub's state holds the rewarded
 * video. Each object refers back to the hub weakly, so the hub's lifetime does not depend on them.
 */
#pragma once
// Ad network A, offline: banner views of a size at a screen corner or edge, an interstitial,
// and the one rewarded-video object of the run. Loads complete after the configured delay and
// fill or fail as configured (AdHub); every event is raised on the host's loop.
#include <memory>
#include <string>

#include "host/core/field_codec.h"
#include "host/kits/ads/ad_event.h"

namespace host::ads {
class AdHub;
}

namespace host::ads::a {

// A new value also needs a case in anchorOf and a row in the EnumNames table below.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Both numbers size the overlay slot; the height also picks the format, which is "mrec" from 200
// upwards.
struct AdSize {
    int width = 320, height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
};

// A request without targeting.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Stays true through a later failed load and after Destroy, so it does not tell whether the ad
    // is on the screen.
    bool isLoaded() const { return loaded_; }
    // What Show or Hide last asked for; true from creation, even before an ad has loaded.
    bool isVisible() const { return visible_; }
    // Drawn on the screen now (visible and filled).
    bool isShown() const;
    int slot() const { return slot_; }

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;

private:
    // Private so that objects come from Create, which sets hub_ and slot_ and puts the view in the
    // shared_ptr that weak_from_this depends on.
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    const char* format() const;
    std::weak_ptr<AdHub> hub_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    // The overlay's handle from addSlot, passed back in each later overlay call for this view.
    int slot_ = 0;
    // Number of the latest load; a callback that carries a lower one is ignored.
    int request_ = 0;
    bool loaded_ = false, visible_ = true, destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    // True from a successful load until the overlay accepts the ad, another LoadAd begins or
    // Destroy is called.
    bool IsLoaded() const { return loaded_; }
    void Show();
    void Destroy();
    const std::string& adUnitId() const { return adUnitId_; }
    // Counts the LoadAd calls that went ahead, whether they filled or not; calls after Destroy are
    // left out.
    int requests() const { return requests_; }

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

private:
    explicit InterstitialAd(std::string adUnitId);
    std::weak_ptr<AdHub> hub_;
    std::string adUnitId_;
    int requests_ = 0;
    bool loaded_ = false, destroyed_ = false;
};

// The network's single rewarded-video object of the run.
class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
public:
    static std::shared_ptr<RewardBasedVideoAd> Instance();
    // Public because Instance leaves construction to the hub's state store. An object made
    // elsewhere has no hub_, so its LoadAd and Show do nothing.
    RewardBasedVideoAd() = default;
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();
    int requests() const { return requests_; }

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<> OnAdClosed;

private:
    std::weak_ptr<AdHub> hub_;
    std::string adUnitId_;
    int requests_ = 0;
    bool loaded_ = false;
};

} // namespace host::ads::a

namespace host {
// Pairs each position with its text. The specialisation has to sit in namespace host, where the
// primary template belongs.
template <>
struct EnumNames<ads::a::AdPosition> {
    static constexpr std::pair<const char*, ads::a::AdPosition> values[] = {
        {"Top", ads::a::AdPosition::Top},
        {"Bottom", ads::a::AdPosition::Bottom},
        {"TopLeft", ads::a::AdPosition::TopLeft},
        {"TopRight", ads::a::AdPosition::TopRight},
        {"BottomLeft", ads::a::AdPosition::BottomLeft},
        {"BottomRight", ads::a::AdPosition::BottomRight},
        {"Center", ads::a::AdPosition::Center}};
};
} // namespace host
