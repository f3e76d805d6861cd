/*
 * Keeps one rewarded video per hub and turns its progress into text messages. After Init,
 * LoadRewardedVideo starts a delayed load, ShowRewardedVideo passes a loaded ad to the overlay,
 * and send posts each message to the registered listener. Nothing reloads by itself: once an ad
 * has been shown, the game has to ask for the next one.
 */
#include "host/kits/ads/network_c.h"

#include <memory>

#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"

namespace host::ads::c {

namespace {
constexpr const char* kNetwork = "C";
constexpr const char* kFormat = "rewarded";

struct State {
    bool initialized = false, loading = false, loaded = false;
    std::function<void(const std::string&)> listener;
};

// Raises an event message on the host's loop.
void send(AdHub& hub, std::string message) {
    // The listener is looked up when the message is delivered, not when it is sent, so one
    // registered in between still receives it.
    std::weak_ptr<State> weak = hub.state<State>();
    hub.post([weak, message = std::move(message)] {
        AdHub::trace(kNetwork, kFormat, "event", {{"message", message}});
        if (auto s = weak.lock(); s && s->listener) s->listener(message);
    });
}
} // namespace

void NetworkC::Init(const std::string& appKey) {
    auto state = AdHub::current()->state<State>();
    AdHub::trace(kNetwork, kFormat, "initialize", {{"key", appKey}});
    state->initialized = true;
}

bool NetworkC::isInitialized() { return AdHub::current()->state<State>()->initialized; }

void NetworkC::LoadRewardedVideo() {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    AdHub::trace(kNetwork, kFormat, "load");
    // Ignored without a message before Init, during a load, or while a loaded ad waits to be
    // shown.
    if (!state->initialized || state->loading || state->loaded) return;
    state->loading = true;
    std::weak_ptr<AdHub> weakHub = hub;
    const bool fills = hub->fills(kNetwork, kFormat);
    hub->after(hub->loadDelay(kNetwork, kFormat), [weakHub, fills] {
        auto hub = weakHub.lock();
        if (!hub) return;
        auto s = hub->state<State>();
        // Both flags settle before the message is posted, so a listener that reacts to a failure
        // can start another load at once.
        s->loading = false;
        s->loaded = fills;
        send(*hub, fills ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
    });
}

bool NetworkC::IsRewardedVideoLoaded() { return AdHub::current()->state<State>()->loaded; }

void NetworkC::ShowRewardedVideo() {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    AdHub::trace(kNetwork, kFormat, "show");
    if (!state->loaded) {
        AdHub::trace(kNetwork, kFormat, "not ready");
        return;
    }
    std::weak_ptr<AdHub> weakHub = hub;
    FullScreenAd ad;
    ad.network = kNetwork;
    ad.format = kFormat;
    ad.kind = FullScreenKind::Rewarded;
    ad.length = AdHub::number("ads.rewardedLength", 10);
    ad.onReward = [weakHub] {
        // The message text is fixed: amount 10 and type coins, separated by bars.
        if (auto hub = weakHub.lock()) send(*hub, "REWARDAPPROVEDINFO|10|coins");
    };
    ad.onEnd = [weakHub](bool) {
        if (auto hub = weakHub.lock()) send(*hub, "HIDDENREWARDED");
    };
    // If the overlay refuses, the ad stays loaded for a later attempt and no message is sent.
    if (hub->overlay().show(std::move(ad), hub->now())) state->loaded = false;
}

void NetworkC::SetEventListener(std::function<void(const std::string&)> listener) {
    AdHub::current()->state<State>()->listener = std::move(listener);
}

} // namespace host::ads::c
