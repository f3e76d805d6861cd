/*
 * Keeps a single interstitial in stock for each hub. Init starts the first load, Show hands a
 * ready ad to the overlay, and the task posted when it closes starts the next load. There are no
 * events for the game, which polls IsReady instead.
 */
#include "host/kits/ads/network_d.h"

#include <memory>

#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"

namespace host::ads::d {

namespace {
constexpr const char* kNetwork = "D";
constexpr const char* kFormat = "interstitial";

struct State {
    bool initialized = false, loading = false, ready = false;
};

void load(AdHub& hub) {
    auto state = hub.state<State>();
    // Prevents a second load while one is running or an ad is in stock, so Init may be called
    // repeatedly.
    if (state->loading || state->ready) return;
    state->loading = true;
    AdHub::trace(kNetwork, kFormat, "load");
    std::weak_ptr<State> weak = state;
    const bool fills = hub.fills(kNetwork, kFormat);
    hub.after(hub.loadDelay(kNetwork, kFormat), [weak, fills] {
        if (auto s = weak.lock()) {
            s->loading = false;
            s->ready = fills;
            AdHub::trace(kNetwork, kFormat, fills ? "loaded" : "failed");
        }
    });
}
} // namespace

void NetworkD::Init(const std::string& appKey) {
    auto hub = AdHub::current();
    AdHub::trace(kNetwork, kFormat, "initialize", {{"key", appKey}});
    hub->state<State>()->initialized = true;
    // Runs on each Init, so a later call starts a new load if the previous one failed.
    load(*hub);
}

bool NetworkD::isInitialized() { return AdHub::current()->state<State>()->initialized; }
bool NetworkD::IsReady() { return AdHub::current()->state<State>()->ready; }

void NetworkD::Show() {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    AdHub::trace(kNetwork, kFormat, "show");
    if (!state->ready) {
        AdHub::trace(kNetwork, kFormat, "not ready");
        return;
    }
    std::weak_ptr<AdHub> weakHub = hub;
    FullScreenAd ad;
    ad.network = kNetwork;
    ad.format = kFormat;
    ad.kind = FullScreenKind::Interstitial;
    ad.closeAfter = AdHub::number("ads.closeAfter", 3);
    ad.onEnd = [weakHub](bool) {
        if (auto hub = weakHub.lock())
            hub->post([weakHub] {
                AdHub::trace(kNetwork, kFormat, "closed");
                if (auto h = weakHub.lock()) load(*h);
            });
    };
    // ready is cleared only when the overlay accepts the ad, and must be false by the time it
    // closes or the reload would be skipped.
    if (hub->overlay().show(std::move(ad), hub->now())) state->ready = false;
}

} // namespace host::ads::d
