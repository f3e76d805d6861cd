/*
 * Loads, places and removes two network E views, the standard banner and a second view, each held
 * in its own field. Both go through load, which replaces the old view and shows the new one when
 * its load event arrives. The two share one remembered position, which ChangePosition and a screen
 * turn apply again.
 */
#include "ads/ad_view_scene.h"

#include <exception>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/scene/scene_list.h"

namespace game {

namespace e = host::ads::e;

namespace {
// Where each view shows itself once loaded, in pixels from the top-left corner.
constexpr float kBannerX = 0, kBannerY = 0;
constexpr float kRectX = 0, kRectY = 250;
// Where the custom position puts the banner.
constexpr float kCustomX = 0, kCustomY = 100;
// The scene NextScene opens.
constexpr const char* kRewardedScene = "RewardedVideoAdScene";
} // namespace

void AdViewScene::Awake() { Instance = this; }

void AdViewScene::load(std::shared_ptr<e::AdView>& field, const std::string& id, e::AdViewSize size,
                       bool standard) {
    try {
        if (field) field->Dispose();
        field = e::AdView::Create(id, size);
        field->Register(gameObject());
        // The position is shared, so loading either view sets it back to Custom for both.
        currentAdViewPosition = Custom;
        host::Ref<AdViewScene> self(this);
        // The handler is stored in the view itself; a shared pointer here would make the view own
        // itself and never be freed.
        std::weak_ptr<e::AdView> view = field;
        field->AdViewDidLoad.add([self, view, standard] {
            auto v = view.lock();
            if (!self || !v) return;
            // Records the orientation the view was placed under, for OnScreenSizeChanged to
            // compare with.
            self->currentScreenOrientation = host::Screen::orientation();
            if (standard)
                v->Show(kBannerX, kBannerY, true);
            else
                v->Show(kRectX, kRectY, false);
        });
        field->AdViewDidFailWithError.add(
            [](const std::string& error) { host::log::info("Banner failed to load with error: " + error); });
        field->AdViewDidLogImpression.add([] { host::log::info("Banner logged impression."); });
        field->AdViewDidClick.add([] { host::log::info("Banner clicked."); });
        field->LoadAd();
    } catch (const std::exception& ex) {
        host::log::errorf("AdViewScene on '{}': exception while loading a view: {}", gameObject().name,
                          ex.what());
    }
}

void AdViewScene::LoadBanner() { load(Banner, bannerPlacementId, e::AdViewSize::Banner50, true); }
void AdViewScene::LoadBannerMedium(const std::string& id) { load(Rect, id, e::AdViewSize::Banner90, false); }

// Disposes of the view instead of hiding it, so bringing the banner back takes a new LoadBanner.
void AdViewScene::HideBanner() {
    if (Banner) Banner->Dispose();
    Banner.reset();
}

void AdViewScene::HideRect() {
    if (Rect) Rect->Dispose();
    Rect.reset();
}

// Applies the remembered position again and does not step to the next. Straight after a load that
// is Custom, so the banner moves from (0, 0) to (0, 100).
void AdViewScene::ChangePosition() { setAdViewPosition(currentAdViewPosition); }

void AdViewScene::setAdViewPosition(int position) {
    switch (position) {
    case Custom:
        // Custom moves the standard banner alone; Rect stays where it is.
        if (Banner) Banner->Show(kCustomX, kCustomY, true);
        currentAdViewPosition = Custom;
        break;
    case Top:
    case Bottom: {
        const auto edge = position == Top ? e::AdViewPosition::Top : e::AdViewPosition::Bottom;
        if (Banner) Banner->Show(edge);
        if (Rect) Rect->Show(edge);
        currentAdViewPosition = position;
        break;
    }
    default:
        break;
    }
}

void AdViewScene::NextScene() { host::SceneManager::LoadScene(kRewardedScene); }

void AdViewScene::OnScreenSizeChanged() {
    const host::ScreenOrientation now = host::Screen::orientation();
    // A resize that keeps the orientation changes nothing. With no view loaded the stored
    // orientation is left as it is, since the next load event refreshes it.
    if (now == currentScreenOrientation || (!Banner && !Rect)) return;
    setAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = now;
}

} // namespace game
