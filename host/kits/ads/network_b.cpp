/*
 * Runs full-screen videos whose load status is kept per placement name in a State held by the hub.
 * Initialize starts loading the two built-in placements, and IsReady starts any other on first
 * mention. Show hands a ready placement to the overlay; when the video ends, its result is posted
 * to the caller's callback and the placement loads again. Failures take the same posted route, so
 * a callback does not run inside Show.
 */
#include "host/kits/ads/network_b.h"

#include <map>
#include <memory>

#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"

namespace host::ads::b {

namespace {
constexpr const char* kNetwork = "B";
// The placement players cannot skip.
constexpr const char* kRewardedPlacement = "rewardedVideo";

// The two flags are never true together: load starts only when both are false, and its callback
// clears loading as it sets ready. Both are false again after a failed load.
struct Placement {
    bool loading = false, ready = false;
};
struct State {
    bool initialized = false;
    std::string gameId;
    std::map<std::string, Placement> placements;
};

// Any name other than "rewardedVideo" counts as plain "video". Both results are string literals,
// so callbacks may keep the pointer.
const char* formatOf(const std::string& placement) {
    return placement == kRewardedPlacement ? "rewarded" : "video";
}

void load(AdHub& hub, const std::string& placement) {
    auto state = hub.state<State>();
    Placement& p = state->placements[placement];
    // Makes repeated calls harmless: a placement that is loading or waiting to be shown is left
    // alone.
    if (p.loading || p.ready) return;
    p.loading = true;
    AdHub::trace(kNetwork, formatOf(placement), "load", {{"placement", placement}});
    std::weak_ptr<State> weak = state;
    const bool fills = hub.fills(kNetwork, formatOf(placement));
    hub.after(hub.loadDelay(kNetwork, formatOf(placement)), [weak, placement, fills] {
        auto s = weak.lock();
        if (!s) return;
        // Looked up again by name, as the callback holds only a weak pointer to the state between
        // start and finish.
        Placement& p = s->placements[placement];
        p.loading = false;
        p.ready = fills;
        AdHub::trace(kNetwork, formatOf(placement), fills ? "loaded" : "failed", {{"placement", placement}});
    });
}
} // namespace

const char* nameOf(ShowResult r) {
    switch (r) {
    case ShowResult::Failed:
        return "Failed";
    case ShowResult::Skipped:
        return "Skipped";
    case ShowResult::Finished:
        return "Finished";
    }
    return "Failed";
}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    AdHub::trace(kNetwork, "video", "initialize", {{"game", gameId}, {"test", testMode}});
    // The first call wins; a later one is traced but keeps the first game identifier and starts no
    // loads.
    if (state->initialized) return;
    state->initialized = true;
    state->gameId = gameId;
    load(*hub, kDefaultPlacement);
    load(*hub, kRewardedPlacement);
}

bool Advertisement::isInitialized() { return AdHub::current()->state<State>()->initialized; }
// The reference points into the State, so it is valid only while that state lives.
const std::string& Advertisement::gameId() { return AdHub::current()->state<State>()->gameId; }

bool Advertisement::IsReady(const std::string& placement) {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    if (!state->initialized) return false;
    auto it = state->placements.find(placement);
    // load creates the entry before its delay begins, so the next query finds it and just reads
    // the flag.
    if (it == state->placements.end()) {
        load(*hub, placement);
        return false;
    }
    return it->second.ready;
}

void Advertisement::Show(const std::string& placement, ShowOptions options) {
    auto hub = AdHub::current();
    auto state = hub->state<State>();
    const char* format = formatOf(placement);
    AdHub::trace(kNetwork, format, "show", {{"placement", placement}});
    std::weak_ptr<AdHub> weakHub = hub;
    // Copies the callback out of the options, because the posted task runs after Show has returned
    // and they are gone. An empty callback is allowed; the result is then only traced.
    auto report = [weakHub, placement, format, callback = options.resultCallback](ShowResult r) {
        if (auto hub = weakHub.lock())
            hub->post([placement, format, callback, r] {
                AdHub::trace(kNetwork, format, "result", {{"placement", placement}, {"result", nameOf(r)}});
                if (callback) callback(r);
            });
    };
    auto it = state->placements.find(placement);
    if (!state->initialized || it == state->placements.end() || !it->second.ready) {
        report(ShowResult::Failed);
        return;
    }
    FullScreenAd ad;
    ad.network = kNetwork;
    ad.format = format;
    ad.kind = FullScreenKind::Video;
    ad.skippable = placement != kRewardedPlacement;
    ad.skipAfter = AdHub::number("ads.skipAfter", 5);
    ad.length =
        AdHub::number(ad.skippable ? "ads.videoLength" : "ads.rewardedLength", ad.skippable ? 15 : 10);
    // The reload can start because ready was cleared when the overlay took the ad; otherwise load
    // would return at its first check.
    ad.onEnd = [weakHub, placement, report](bool finished) {
        report(finished ? ShowResult::Finished : ShowResult::Skipped);
        if (auto hub = weakHub.lock()) load(*hub, placement);
    };
    // A refused placement stays ready, though the caller is told Failed, and can be shown again
    // later.
    if (!hub->overlay().show(std::move(ad), hub->now())) {
        report(ShowResult::Failed);
        return;
    }
    it->second.ready = false;
}

} // namespace host::ads::b
