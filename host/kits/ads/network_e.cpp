/*
 * Implements banner views that each hold one overlay slot from Create until Dispose or
 * destruction. Register ties a view to a scene object and enables clicks, LoadAd fills the slot
 * after the hub's delay, and Show places it and makes it visible. Loading and showing may come in
 * either order; whichever completes the pair logs the view's single impression.
 */
#include "host/kits/ads/network_e.h"

#include "host/core/game_object.h"
#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"

namespace host::ads::e {

namespace {
constexpr const char* kNetwork = "E";
constexpr const char* kNoFill = "No fill";
constexpr int kStandardWidth = 320, kStandardHeight = 50;
constexpr int kTallWidth = 728, kTallHeight = 90;
} // namespace

AdView::AdView(std::string placementId, AdViewSize size)
    : placementId_(std::move(placementId)), size_(size) {}

std::shared_ptr<AdView> AdView::Create(std::string placementId, AdViewSize size) {
    std::shared_ptr<AdView> view(new AdView(std::move(placementId), size));
    auto hub = AdHub::current();
    view->hub_ = hub;
    // Banner50 gets a 320 by 50 slot and the other size 728 by 90. The slot is neither placed nor
    // made visible here; Show does both.
    const bool standard = size == AdViewSize::Banner50;
    view->slot_ = hub->overlay().addSlot(kNetwork, view->format(), standard ? kStandardWidth : kTallWidth,
                                         standard ? kStandardHeight : kTallHeight);
    AdHub::trace(kNetwork, view->format(), "create", {{"placement", view->placementId_}});
    return view;
}

// Dispose has already removed the slot if the flag is set; otherwise it goes with the last
// reference.
AdView::~AdView() {
    if (disposed_) return;
    if (auto hub = hub_.lock()) hub->overlay().removeSlot(slot_);
}

bool AdView::isShown() const {
    auto hub = hub_.lock();
    return hub && !disposed_ && hub->overlay().slotShown(slot_);
}

void AdView::Register(GameObject& owner) {
    owner_ = &owner;
    auto hub = hub_.lock();
    if (!hub) return;
    // The view ends with its object.
    std::weak_ptr<AdView> self = weak_from_this();
    // Checks the owner each frame and returns true only while both the view and its owner are
    // alive. The weak pointer keeps this check from prolonging the view's life.
    hub->everyFrame([self] {
        auto v = self.lock();
        if (!v || v->disposed_) return false;
        if (v->owner_) return true;
        v->Dispose();
        return false;
    });
    std::weak_ptr<AdHub> weakHub = hub;
    // Clicks are connected here, so a view that was never registered raises none. The event is
    // posted, and disposed_ is tested on delivery because the view may be disposed in the
    // meantime.
    hub->overlay().setOnClick(slot_, [self, weakHub] {
        if (auto h = weakHub.lock())
            h->post([self] {
                if (auto v = self.lock(); v && !v->disposed_) {
                    AdHub::trace(kNetwork, v->format(), "clicked");
                    v->AdViewDidClick.raise();
                }
            });
    });
}

void AdView::LoadAd() {
    auto hub = hub_.lock();
    if (!hub || disposed_) return;
    AdHub::trace(kNetwork, format(), "load", {{"placement", placementId_}});
    loading_ = true;
    std::weak_ptr<AdView> self = weak_from_this();
    const bool fills = hub->fills(kNetwork, format());
    hub->after(hub->loadDelay(kNetwork, format()), [self, fills] {
        auto v = self.lock();
        // Overlapping loads share one flag: after two quick calls, the first callback clears
        // loading_ and reports, and the second finds it false and does nothing.
        if (!v || v->disposed_ || !v->loading_) return;
        v->loading_ = false;
        auto hub = v->hub_.lock();
        if (!hub) return;
        if (!fills) {
            AdHub::trace(kNetwork, v->format(), "failed", {{"message", kNoFill}});
            v->AdViewDidFailWithError.raise(kNoFill);
            return;
        }
        v->loaded_ = true;
        hub->overlay().setFilled(v->slot_, true);
        AdHub::trace(kNetwork, v->format(), "loaded");
        v->AdViewDidLoad.raise();
        // Covers a Show made before the load finished. If the handler above called Show itself,
        // the impression is already logged and this adds nothing.
        if (v->shown_) v->logImpressionOnce();
    });
}

void AdView::logImpressionOnce() {
    // Returning before the flag is set lets a Show without an ad leave the impression for the load
    // to log. The flag is never reset, so a reload or another Show logs no second one.
    if (impression_ || !loaded_) return;
    impression_ = true;
    auto hub = hub_.lock();
    if (!hub) return;
    std::weak_ptr<AdView> self = weak_from_this();
    hub->post([self] {
        if (auto v = self.lock(); v && !v->disposed_) {
            AdHub::trace(kNetwork, v->format(), "impression");
            v->AdViewDidLogImpression.raise();
        }
    });
}

void AdView::Show(AdViewPosition edge) {
    auto hub = hub_.lock();
    if (!hub || disposed_) return;
    AdHub::trace(kNetwork, format(), "show", {{"at", edge == AdViewPosition::Top ? "top" : "bottom"}});
    hub->overlay().place(slot_, {edge == AdViewPosition::Top ? SlotAnchor::Top : SlotAnchor::Bottom});
    hub->overlay().setVisible(slot_, true);
    // Remembered so that a load finishing later knows that it has to log the impression.
    shown_ = true;
    logImpressionOnce();
}

void AdView::Show(float x, float y, bool standardBanner) {
    auto hub = hub_.lock();
    if (!hub || disposed_) return;
    AdHub::trace(kNetwork, format(), "show", {{"x", x}, {"y", y}, {"banner", standardBanner}});
    hub->overlay().place(slot_, {SlotAnchor::Custom, x, y});
    hub->overlay().setVisible(slot_, true);
    shown_ = true;
    logImpressionOnce();
}

void AdView::Dispose() {
    if (disposed_) return;
    AdHub::trace(kNetwork, format(), "dispose", {{"placement", placementId_}});
    // Set before the slot is removed; pending loads, posted clicks and the frame check all test
    // this flag and stop.
    disposed_ = true;
    loading_ = false;
    if (auto hub = hub_.lock()) hub->overlay().removeSlot(slot_);
}

} // namespace host::ads::e
