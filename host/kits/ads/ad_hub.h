#pragma once
// The offline ad networks' shared machinery, one per World: the ad clock (real time, so ads
// run on while a dialog has stopped game time), timers on it, the queue through which every
// network event reaches the host's loop, the settings that make a network fill or fail, the
// trace of every call and event, and the overlay the ads are drawn in.
//
// Settings keys (all optional; `--set` writes them before the first frame):
//   "ads.<net>.delay", "ads.<net>.<format>.delay"  seconds before a load completes (A 1, B 1.5,
//                                                  C 1, D 1, E 0.5)
//   "ads.<net>.fill",  "ads.<net>.<format>.fill"   1 fills, 0 fails with "No fill" (1)
//   "ads.closeAfter"    seconds before an interstitial shows its close button (3)
//   "ads.skipAfter"     seconds before a video shows its skip button (5)
//   "ads.videoLength"   seconds a video plays (15)
//   "ads.rewardedLength" seconds a rewarded video counts down before its reward (10)
// <net> is A to E; <format> is banner, mrec, interstitial, rewarded, video.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/module.h"

namespace host {
class World;
}

namespace host::ads {

class AdOverlay;

class AdHub {
public:
    explicit AdHub(World& world);
    ~AdHub();
    AdHub(const AdHub&) = delete;
    AdHub& operator=(const AdHub&) = delete;

    // The current World's hub (installing the ads module when it has none).
    static std::shared_ptr<AdHub> current();
    static std::shared_ptr<AdHub> of(World& world);

    // Any thread: queues an event for the host's loop.
    void post(std::function<void()> event);
    // Host's loop: runs f once `seconds` of ad time have passed (through the queue).
    void after(double seconds, std::function<void()> f);
    double now() const { return now_; }
    // Host's loop: f runs once a frame (before the overlay is brought up to date) until it
    // returns false.
    void everyFrame(std::function<bool()> f) { watchers_.push_back(std::move(f)); }
    // Host's loop, once a frame: advances the ad clock, queues the due timers, runs the queue,
    // and brings the overlay up to date.
    void tick(double realSeconds);
    // Runs the queued events now (host's loop).
    void pump();
    size_t queued() const;

    // Settings.
    double loadDelay(const std::string& network, const std::string& format) const;
    bool fills(const std::string& network, const std::string& format) const;
    static double number(const std::string& key, double dflt);

    // A trace line {"event":"ad","network":N,"format":F,"action":A, ...extra}.
    static void trace(const std::string& network, const std::string& format, const std::string& action,
                      nlohmann::json extra = nlohmann::json::object());

    AdOverlay& overlay() { return *overlay_; }
    World& world() { return world_; }

    // One state object of type S per hub (each network keeps its own), made on first use.
    template <class S>
    std::shared_ptr<S> state() {
        auto it = states_.find(typeid(S));
        if (it == states_.end()) it = states_.emplace(typeid(S), std::make_shared<S>()).first;
        return std::static_pointer_cast<S>(it->second);
    }

private:
    struct Timer {
        double due;
        unsigned long long order;
        std::function<void()> f;
    };
    World& world_;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<Timer> timers_;
    std::vector<std::function<bool()>> watchers_;
    unsigned long long timerOrder_ = 0;
    double now_ = 0;
    std::unique_ptr<AdOverlay> overlay_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// Drives the hub from the frame loop, after LateUpdate.
class AdsModule : public WorldModule {
public:
    explicit AdsModule(World& world);
    static AdsModule& of(World& world);
    void afterLateUpdate() override;
    const std::shared_ptr<AdHub>& hub() const { return hub_; }

private:
    World& world_;
    std::shared_ptr<AdHub> hub_;
};

} // namespace host::ads
