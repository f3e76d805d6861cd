/*
 * Events, timers and per-frame checks meet in tick: it advances the clock, moves due timers into
 * the queue, runs the queue, polls the watchers and then updates the overlay with the same time.
 * The mutex guards the queue alone, so timers and watchers belong to the loop's thread. Settings
 * are looked up in PlayerPrefs on each call, not cached.
 */
#include "host/kits/ads/ad_hub.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/kits/ads/ad_overlay.h"
#include "host/storage/player_prefs.h"

namespace host::ads {

namespace {
double defaultDelay(const std::string& network) {
    if (network == "B") return 1.5;
    if (network == "E") return 0.5;
    return 1.0;
}
} // namespace

AdHub::AdHub(World& world) : world_(world), overlay_(std::make_unique<AdOverlay>(world)) {}
AdHub::~AdHub() = default;

std::shared_ptr<AdHub> AdHub::of(World& world) { return AdsModule::of(world).hub(); }
std::shared_ptr<AdHub> AdHub::current() { return of(World::require()); }

void AdHub::post(std::function<void()> event) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(event));
}

size_t AdHub::queued() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void AdHub::after(double seconds, std::function<void()> f) {
    // A negative delay counts as zero. The running number keeps timers with equal due times in the
    // order they were added.
    timers_.push_back({now_ + std::max(0.0, seconds), timerOrder_++, std::move(f)});
}

void AdHub::pump() {
    // Events raised while running the queue wait for the next pump.
    std::vector<std::function<void()>> batch;
    {
        // The lock covers just the swap: an event may itself call post, which would deadlock if
        // this mutex were still held.
        std::lock_guard lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& e : batch)
        e();
}

void AdHub::tick(double realSeconds) {
    now_ += realSeconds;
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();)
        if (it->due <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due)
        post(std::move(t.f));
    pump();
    // Moved out first because a watcher may call everyFrame, and growing the vector during the
    // walk would invalidate its iterators.
    auto watchers = std::move(watchers_);
    watchers_.clear();
    for (auto& w : watchers)
        if (w()) watchers_.push_back(std::move(w));
    overlay_->update(now_);
}

double AdHub::number(const std::string& key, double dflt) {
    auto& store = PlayerPrefs::current();
    if (!store.HasKey(key)) return dflt;
    // NaN, and the extreme integer below, mean no value of that type, so the lookup falls through
    // float, integer and text.
    const float f = store.GetFloat(key, NAN);
    if (!std::isnan(f)) return f;
    constexpr int none = -2147483647;
    const int i = store.GetInt(key, none);
    if (i != none) return i;
    // "--set ads.A.delay=2.5" arrives as text.
    const std::string s = store.GetString(key);
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && ptr == s.data() + s.size() ? v : dflt;
}

double AdHub::loadDelay(const std::string& network, const std::string& format) const {
    // The narrower key wins. With just ads.B.delay set to 2, B's banner takes 2 seconds; with
    // neither key it takes 1.5.
    return number("ads." + network + "." + format + ".delay",
                  number("ads." + network + ".delay", defaultDelay(network)));
}

bool AdHub::fills(const std::string& network, const std::string& format) const {
    return number("ads." + network + "." + format + ".fill", number("ads." + network + ".fill", 1)) != 0;
}

void AdHub::trace(const std::string& network, const std::string& format, const std::string& action,
                  nlohmann::json extra) {
    if (!trace::enabled()) return;
    nlohmann::json fields = {{"network", network}, {"format", format}, {"action", action}};
    for (auto& [k, v] : extra.items())
        fields[k] = v;
    trace::emit("ad", std::move(fields));
}

// ---------------------------------------------------------------- module

AdsModule::AdsModule(World& world) : world_(world), hub_(std::make_shared<AdHub>(world)) {}

AdsModule& AdsModule::of(World& world) {
    if (auto* m = world.module<AdsModule>()) return *m;
    return world.addModule<AdsModule>(world);
}

void AdsModule::afterLateUpdate() { hub_->tick(world_.time().unscaledDeltaTime); }

} // namespace host::ads
