// Network E's banner view: a new load disposes the view before it, loaded views place
// themselves, ChangePosition re-applies the current position, and turning the screen places
// the views again only once a view exists.
#include "ads/ad_view_scene.h"
#include "host/kits/ads/network_e.h"
#include "tests/ads/ads_test_support.h"

namespace {

using game::AdViewScene;
using host::ads::SlotAnchor;

// Puts one AdViewScene into the AdsWorld set-up, on a landscape screen so that the turn cases have
// a wide start to change from. The raw view pointer is good only while that scene is loaded.
class AdViewSceneTest : public adstest::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        host::Screen::setOrientation(host::ScreenOrientation::LandscapeLeft);
        view = &host::GameObject::Create("Banner view").AddComponent<AdViewScene>();
        // One frame passes with the landscape setting in place before a test body changes
        // anything.
        frame();
    }
    // The view must already have a placement in the overlay, because the result is dereferenced.
    SlotAnchor anchorOf(const std::shared_ptr<host::ads::e::AdView>& v) {
        return overlay().placement(v->slot())->anchor;
    }
    AdViewScene* view = nullptr;
};

TEST_F(AdViewSceneTest, LoadingTwiceDisposesTheFirstViewBeforeMakingTheSecond) {
    EXPECT_EQ(AdViewScene::Instance.get(), view);
    // No time passes between the two loads, so the first view is replaced while it is still
    // loading.
    view->LoadBanner();
    // This copy of the pointer keeps the first view reachable after the scene has replaced it.
    auto first = view->banner();
    view->LoadBanner();
    runFor(0.6);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(first->isShown());
    EXPECT_TRUE(view->banner()->isShown());
    // "dispose" must come before the second "create", and the single "loaded" belongs to the
    // second view.
    EXPECT_EQ(actions("E", "banner"), (std::vector<std::string>{"create", "load", "dispose", "create", "load",
                                                                "loaded", "show", "impression"}));
    auto texts = menustest::MenuWorld::world.module<host::GuiModule>()->shown().texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AD"), 1) << "one standard banner on the screen";
}

TEST_F(AdViewSceneTest, LoadedViewsShowWhereEachBelongsAndLogTheirEvents) {
    // Makes the load of the medium view fail with "No fill" while the standard banner still loads,
    // so both outcomes appear in one run.
    store.SetInt("ads.E.banner90.fill", 0);
    view->LoadBanner();
    view->LoadBannerMedium("e-tall");
    runFor(0.6);
    auto at = overlay().placement(view->banner()->slot());
    EXPECT_EQ(at->anchor, SlotAnchor::Custom);
    EXPECT_FLOAT_EQ(at->x, 0);
    EXPECT_FLOAT_EQ(at->y, 0);
    EXPECT_TRUE(logged("Banner logged impression.", host::LogLevel::Info));
    EXPECT_TRUE(logged("Banner failed to load with error: No fill", host::LogLevel::Info));
    EXPECT_FALSE(view->rect()->isShown());

    store.SetInt("ads.E.banner90.fill", 1);
    view->LoadBannerMedium("e-tall");
    runFor(0.6);
    auto rectAt = overlay().placement(view->rect()->slot());
    // The medium view sits at 250 where the banner sat at 0, so the two have separate places.
    EXPECT_FLOAT_EQ(rectAt->y, 250);
    EXPECT_EQ(view->adViewPosition(), AdViewScene::Custom);
}

TEST_F(AdViewSceneTest, ChangePositionOnlyReappliesTheCurrentPosition) {
    view->LoadBanner();
    view->LoadBannerMedium("e-tall");
    runFor(0.6);
    view->setAdViewPosition(AdViewScene::Bottom);
    EXPECT_EQ(anchorOf(view->banner()), SlotAnchor::Bottom);
    EXPECT_EQ(anchorOf(view->rect()), SlotAnchor::Bottom);
    // Loading and moving have already shown the banner, so the checks below compare with this
    // count.
    const long shows = countOf("E", "banner", "show");
    view->ChangePosition();
    // The anchor would be Bottom even if the call did nothing; the extra show is what proves the
    // position was applied again.
    EXPECT_EQ(countOf("E", "banner", "show"), shows + 1);
    EXPECT_EQ(anchorOf(view->banner()), SlotAnchor::Bottom);
    EXPECT_EQ(view->adViewPosition(), AdViewScene::Bottom);
    view->setAdViewPosition(7);
    EXPECT_EQ(countOf("E", "banner", "show"), shows + 1) << "an unknown position does nothing";
    EXPECT_EQ(view->adViewPosition(), AdViewScene::Bottom);
    view->setAdViewPosition(AdViewScene::Custom);
    // Choosing Custom puts the banner at 100, unlike the 0 it gets when it loads.
    EXPECT_FLOAT_EQ(overlay().placement(view->banner()->slot())->y, 100);
    EXPECT_EQ(anchorOf(view->rect()), SlotAnchor::Bottom) << "the custom position moves the banner only";
}

// One change of the screen: loadFirst decides whether a view exists beforehand, and placedAgain
// whether one more show is expected.
struct TurnCase {
    const char* name;
    bool loadFirst;
    int width, height;
    host::ScreenOrientation orientation;
    bool placedAgain;
};
class ScreenTurnTest : public AdViewSceneTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ScreenTurnTest, TurningTheScreenPlacesExistingViewsAgain) {
    const TurnCase& c = GetParam();
    if (c.loadFirst) {
        view->LoadBanner();
        runFor(0.6);
        // Top differs from the Custom anchor a fresh load gives, so the later anchor check can
        // tell that the last chosen position was used.
        view->setAdViewPosition(AdViewScene::Top);
    }
    // Taken after the set-up has shown the banner, so the difference counts only what the turn
    // causes.
    const long shows = countOf("E", "banner", "show");
    host::Screen::setSize(c.width, c.height);
    host::Screen::setOrientation(c.orientation);
    frame();
    EXPECT_EQ(countOf("E", "banner", "show") - shows, c.placedAgain ? 1 : 0);
    if (c.placedAgain) {
        EXPECT_EQ(anchorOf(view->banner()), SlotAnchor::Top) << "at its last position";
    }
    // A frame without a change places nothing.
    frame();
    EXPECT_EQ(countOf("E", "banner", "show") - shows, c.placedAgain ? 1 : 0);
}

// "window_made_tall" keeps the landscape orientation and changes only the size to 600 by 800, yet
// it places the banner again; 1024 by 600 is a new size that is still wide and does not. It is the
// change from wide to tall that counts.
INSTANTIATE_TEST_SUITE_P(
    Turns, ScreenTurnTest,
    ::testing::Values(
        TurnCase{"before_any_view", false, 600, 800, host::ScreenOrientation::Portrait, false},
        TurnCase{"device_turned", true, 600, 800, host::ScreenOrientation::Portrait, true},
        TurnCase{"window_made_tall", true, 600, 800, host::ScreenOrientation::LandscapeLeft, true},
        TurnCase{"resized_still_wide", true, 1024, 600, host::ScreenOrientation::LandscapeLeft, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdViewSceneTest, ViewsEndWithTheirSceneAndNextSceneAsksForTheRewardedScene) {
    view->LoadBanner();
    runFor(0.6);
    // The shared pointer outlives the scene, so the banner can still be asked whether it was
    // disposed.
    auto banner = view->banner();
    std::string asked;
    // Takes the place of real scene loading: it notes the requested name, unloads the current
    // scene and reports success, so no second scene is needed.
    world.setSceneLoader([&](host::World& w, const host::SceneRequest& r) {
        asked = r.name;
        w.unloadScene();
        return true;
    });
    view->NextScene();
    frame();
    frame();
    EXPECT_EQ(asked, "RewardedVideoAdScene");
    EXPECT_TRUE(banner->isDisposed());
    // The scene's end clears Instance too; view must not be used from here on.
    EXPECT_FALSE(AdViewScene::Instance);
}

} // namespace
