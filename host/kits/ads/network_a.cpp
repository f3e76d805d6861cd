/*
 * Simulates three kinds of ad on top of the AdHub and its overlay. LoadAd asks the hub whether the
 * format fills and how long to wait; a delayed callback then records the outcome and raises it. A
 * banner holds an overlay slot from Create to Destroy, while the interstitial and the rewarded
 * video hand the overlay a FullScreenAd in Show. Callbacks hold weak pointers, so a pending load
 * keeps neither its object nor the hub alive. Objects get their hub in Create or Instance, and
 * without a live hub loading and showing do nothing.
 */
#include "host/kits/ads/network_a.h"

#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"

namespace host::ads::a {

namespace {
// Goes to AdHub::fills and loadDelay together with the format, so it selects the outcome of a load
// as well as labelling the trace.
constexpr const char* kNetwork = "A";
constexpr const char* kNoFill = "No fill";
// What a watched rewarded video is worth, as the network reports it.
const Reward kReward{"coins", 10};

// There is no default case, so a compiler can warn when AdPosition gains a value that has no
// anchor here.
SlotAnchor anchorOf(AdPosition p) {
    switch (p) {
    case AdPosition::Top:
        return SlotAnchor::Top;
    case AdPosition::Bottom:
        return SlotAnchor::Bottom;
    case AdPosition::TopLeft:
        return SlotAnchor::TopLeft;
    case AdPosition::TopRight:
        return SlotAnchor::TopRight;
    case AdPosition::BottomLeft:
        return SlotAnchor::BottomLeft;
    case AdPosition::BottomRight:
        return SlotAnchor::BottomRight;
    case AdPosition::Center:
        return SlotAnchor::Center;
    }
    // Reached only by a number cast to AdPosition that matches none of its enumerators.
    return SlotAnchor::Top;
}
} // namespace

// ---------------------------------------------------------------- banner views

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// The constructor is private, so make_shared cannot reach it and the new object is wrapped by
// hand. The slot is made visible at once but has no fill yet; the first successful load supplies
// it.
std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(adUnitId), size, position));
    auto hub = AdHub::current();
    view->hub_ = hub;
    view->slot_ = hub->overlay().addSlot(kNetwork, view->format(), size.width, size.height);
    hub->overlay().place(view->slot_, {anchorOf(position)});
    hub->overlay().setVisible(view->slot_, true);
    AdHub::trace(kNetwork, view->format(), "create", {{"unit", view->adUnitId_}});
    return view;
}

// Gives the slot back when the last reference goes without a Destroy; after Destroy the flag
// prevents a second removal.
BannerView::~BannerView() {
    if (destroyed_) return;
    if (auto hub = hub_.lock()) hub->overlay().removeSlot(slot_);
}

// The height alone decides: MediumRectangle with height 250 is "mrec", Banner with height 50 is
// "banner".
const char* BannerView::format() const { return size_.height >= 200 ? "mrec" : "banner"; }

bool BannerView::isShown() const {
    auto hub = hub_.lock();
    return hub && !destroyed_ && hub->overlay().slotShown(slot_);
}

// Each call takes a new number and only the latest may report. Two quick calls take 1 and 2; the
// first callback compares its 1 with request_ at 2 and ends silently. loaded_ is not cleared here,
// so a filled banner keeps its fill during a refresh, and also when the refresh fails.
void BannerView::LoadAd(const AdRequest&) {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, format(), "load", {{"unit", adUnitId_}});
    const int request = ++request_;
    std::weak_ptr<BannerView> self = weak_from_this();
    // The outcome is fixed when the load starts, not when the delay ends.
    const bool fills = hub->fills(kNetwork, format());
    hub->after(hub->loadDelay(kNetwork, format()), [self, request, fills] {
        // The locked pointer also keeps the view alive while its handlers run, even if one of them
        // drops the last outside reference.
        auto v = self.lock();
        if (!v || v->destroyed_ || request != v->request_) return;
        auto hub = v->hub_.lock();
        if (!hub) return;
        if (fills) {
            // The flag and the slot change before the event is raised, so a handler already sees
            // the view as loaded.
            v->loaded_ = true;
            hub->overlay().setFilled(v->slot_, true);
            AdHub::trace(kNetwork, v->format(), "loaded");
            v->OnAdLoaded.raise();
        } else {
            AdHub::trace(kNetwork, v->format(), "failed", {{"message", kNoFill}});
            v->OnAdFailedToLoad.raise(kNoFill);
        }
    });
}

// Changes visibility only. Fill is tracked apart from it, so calling this before the load has
// finished is fine.
void BannerView::Show() {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, format(), "show");
    visible_ = true;
    hub->overlay().setVisible(slot_, true);
}

// A pending load carries on while the view is hidden and may still fill the slot.
void BannerView::Hide() {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, format(), "hide");
    visible_ = false;
    hub->overlay().setVisible(slot_, false);
}

void BannerView::Destroy() {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, format(), "destroy");
    // This is final: the flag stops later calls and pending loads, and tells the destructor that
    // the slot has been given back.
    destroyed_ = true;
    hub->overlay().removeSlot(slot_);
}

// ---------------------------------------------------------------- interstitial

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(std::move(adUnitId)));
    ad->hub_ = AdHub::current();
    AdHub::trace(kNetwork, "interstitial", "create", {{"unit", ad->adUnitId_}});
    return ad;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, "interstitial", "load", {{"unit", adUnitId_}});
    // Cleared at once, so an ad loaded earlier cannot be shown while its replacement is pending,
    // nor after the replacement has failed.
    loaded_ = false;
    const int request = ++requests_;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    const bool fills = hub->fills(kNetwork, "interstitial");
    hub->after(hub->loadDelay(kNetwork, "interstitial"), [self, request, fills] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_ || request != ad->requests_) return; // a newer request took over
        if (fills) {
            ad->loaded_ = true;
            AdHub::trace(kNetwork, "interstitial", "loaded");
            ad->OnAdLoaded.raise();
        } else {
            AdHub::trace(kNetwork, "interstitial", "failed", {{"message", kNoFill}});
            ad->OnAdFailedToLoad.raise(kNoFill);
        }
    });
}

// Needs a loaded ad and an overlay that accepts it. The opening and closed events are posted to
// the hub, so their handlers run from its loop and not inside the caller's Show.
void InterstitialAd::Show() {
    auto hub = hub_.lock();
    if (!hub || destroyed_) return;
    AdHub::trace(kNetwork, "interstitial", "show");
    if (!loaded_) {
        AdHub::trace(kNetwork, "interstitial", "not ready");
        return;
    }
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    std::weak_ptr<AdHub> weakHub = hub;
    FullScreenAd ad;
    ad.network = kNetwork;
    ad.format = "interstitial";
    ad.kind = FullScreenKind::Interstitial;
    ad.closeAfter = AdHub::number("ads.closeAfter", 3);
    // The ad may end after the hub or this object has gone, so each is locked at the moment it is
    // needed: the hub here, the ad when the posted task runs.
    ad.onEnd = [self, weakHub](bool) {
        if (auto hub = weakHub.lock())
            hub->post([self] {
                if (auto a = self.lock()) {
                    AdHub::trace(kNetwork, "interstitial", "closed");
                    a->OnAdClosed.raise();
                }
            });
    };
    // A refusal leaves loaded_ true, so the same ad can be shown later without another load.
    if (!hub->overlay().show(std::move(ad), hub->now())) {
        AdHub::trace(kNetwork, "interstitial", "refused", {{"reason", "another ad is on the screen"}});
        return;
    }
    loaded_ = false; // an interstitial is shown once
    hub->post([self] {
        if (auto a = self.lock()) {
            AdHub::trace(kNetwork, "interstitial", "opening");
            a->OnAdOpening.raise();
        }
    });
}

// There is no slot to remove, so this works without a live hub. A pending load finds destroyed_
// set and raises nothing.
void InterstitialAd::Destroy() {
    if (destroyed_) return;
    AdHub::trace(kNetwork, "interstitial", "destroy");
    destroyed_ = true;
    loaded_ = false;
}

// ---------------------------------------------------------------- rewarded video

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
    // The object lives in the hub's state, so callers under one hub share its handlers and load
    // status. hub_ is assigned here because the object is built without knowing its hub.
    auto hub = AdHub::current();
    auto video = hub->state<RewardBasedVideoAd>();
    video->hub_ = hub;
    return video;
}

// The unit is named per load, not at creation. A newer call replaces the unit and outdates the
// pending request, whose callback then finds that its number no longer matches.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
    auto hub = hub_.lock();
    if (!hub) return;
    adUnitId_ = adUnitId;
    AdHub::trace(kNetwork, "rewarded", "load", {{"unit", adUnitId}});
    loaded_ = false;
    const int request = ++requests_;
    std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
    const bool fills = hub->fills(kNetwork, "rewarded");
    hub->after(hub->loadDelay(kNetwork, "rewarded"), [self, request, fills] {
        auto v = self.lock();
        if (!v || request != v->requests_) return;
        if (fills) {
            v->loaded_ = true;
            AdHub::trace(kNetwork, "rewarded", "loaded");
            v->OnAdLoaded.raise();
        } else {
            AdHub::trace(kNetwork, "rewarded", "failed", {{"message", kNoFill}});
            v->OnAdFailedToLoad.raise(kNoFill);
        }
    });
}

void RewardBasedVideoAd::Show() {
    auto hub = hub_.lock();
    if (!hub) return;
    AdHub::trace(kNetwork, "rewarded", "show");
    if (!loaded_) {
        AdHub::trace(kNetwork, "rewarded", "not ready");
        return;
    }
    std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
    std::weak_ptr<AdHub> weakHub = hub;
    FullScreenAd ad;
    ad.network = kNetwork;
    ad.format = "rewarded";
    ad.kind = FullScreenKind::Rewarded;
    ad.length = AdHub::number("ads.rewardedLength", 10);
    // The reward has a callback of its own. onEnd ignores its flag and reports closing only, so
    // OnAdClosed by itself does not mean that a reward was earned.
    ad.onReward = [self, weakHub] {
        if (auto hub = weakHub.lock())
            hub->post([self] {
                if (auto v = self.lock()) {
                    AdHub::trace(kNetwork, "rewarded", "rewarded",
                                 {{"amount", kReward.amount}, {"type", kReward.type}});
                    v->OnAdRewarded.raise(kReward);
                }
            });
    };
    ad.onEnd = [self, weakHub](bool) {
        if (auto hub = weakHub.lock())
            hub->post([self] {
                if (auto v = self.lock()) {
                    AdHub::trace(kNetwork, "rewarded", "closed");
                    v->OnAdClosed.raise();
                }
            });
    };
    if (!hub->overlay().show(std::move(ad), hub->now())) {
        AdHub::trace(kNetwork, "rewarded", "refused", {{"reason", "another ad is on the screen"}});
        return;
    }
    // Cleared only after the overlay has accepted the ad; the next Show needs a new LoadAd.
    loaded_ = false;
    // One task raises both events, so OnAdStarted follows OnAdOpening with no other posted task
    // between them.
    hub->post([self] {
        if (auto v = self.lock()) {
            AdHub::trace(kNetwork, "rewarded", "opening");
            v->OnAdOpening.raise();
            AdHub::trace(kNetwork, "rewarded", "started");
            v->OnAdStarted.raise();
        }
    });
}

} // namespace host::ads::a
