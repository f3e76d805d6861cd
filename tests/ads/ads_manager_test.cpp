// The ad manager: one surviving instance, one initialisation per run, the top banner before
// initialisation, the interstitial's pending show and its reload on close, the rewarded videos
// of networks A and B, and the native settings it keeps.
#include "ads/ad_initialize.h"
#include "ads/ads_manager.h"
#include "host/core/time.h"
#include "tests/ads/ads_test_support.h"

namespace {

using game::AdsManager;

// Shared by the tests below. manager() looks the instance up on each call, so it follows the
// current manager across scene loads; a scene with a manager must be loaded first.
class AdsManagerTest : public adstest::AdsWorld {
protected:
    AdsManager& manager() {
        auto m = AdsManager::Instance();
        EXPECT_TRUE(m);
        return *m;
    }
};

TEST_F(AdsManagerTest, ASecondManagerIsDestroyedOnLoadAndEveryCallReachesTheFirst) {
    // The two objects have different names so that Find can tell which manager survived.
    sceneList[0] = adstest::adsScene("Ads");
    sceneList[1] = adstest::adsScene("Ads of scene 1");
    load(0);
    AdsManager* first = &manager();
    load(1);
    frame();
    EXPECT_FALSE(host::GameObject::Find("Ads of scene 1"));
    ASSERT_TRUE(host::GameObject::Find("Ads")) << "the first manager survives the load";
    EXPECT_EQ(AdsManager::Instance().get(), first);
    manager().showBanner();
    // Shown through the looked-up instance but read through the first pointer, which proves both
    // are the same manager.
    EXPECT_TRUE(first->topBanner()->isVisible());
}

TEST_F(AdsManagerTest, AdsAreInitialisedOncePerRunAndEveryLoadResetsTheTimeScale) {
    sceneList[0] = adstest::adsScene();
    sceneList[1] = adstest::adsScene("Ads again");
    load(0);
    // A stopped clock makes the reset visible, as the scale must come back to 1 with the next
    // load.
    host::Time::setTimeScale(0);
    load(1);
    EXPECT_FLOAT_EQ(host::Time::timeScale(), 1);
    host::Time::setTimeScale(0);
    load(0);
    EXPECT_FLOAT_EQ(host::Time::timeScale(), 1);
    // Three scene loads have run by now, so a count of 1 means the later two did not initialise
    // again.
    EXPECT_EQ(countOf("A", "banner", "create"), 1);
    EXPECT_EQ(countOf("A", "mrec", "create"), 1);
    EXPECT_EQ(countOf("A", "interstitial", "create"), 1);
    EXPECT_EQ(countOf("B", "video", "initialize"), 1);
    // In the order initialisation makes its calls.
    std::vector<std::string> order;
    // Network A's rewarded format is followed by its "load", the other formats by "create" or
    // "initialize"; other loads are left out so that each format appears once.
    for (const auto& e : host::trace::capturedOf("ad"))
        if (e["action"] == "create" || e["action"] == "initialize" ||
            (e["action"] == "load" && e["network"] == "A" && e["format"] == "rewarded"))
            order.push_back(e.value("network", "") + " " + e.value("format", ""));
    EXPECT_EQ(order,
              (std::vector<std::string>{"A banner", "A mrec", "A interstitial", "B video", "A rewarded"}));
    EXPECT_EQ(manager().bottomBanner()->adUnitId(), "a-banner") << "both banners use the banner unit";
}

TEST_F(AdsManagerTest, BannersStartHiddenAndTheMediumRectangleShowsOnlyWhenAsked) {
    sceneList[0] = adstest::adsScene();
    load(0);
    // Gives the banners time to load, so staying hidden is not just a load that has yet to finish.
    runFor(1.2);
    EXPECT_FALSE(manager().topBanner()->isShown());
    EXPECT_FALSE(manager().bottomBanner()->isShown());
    manager().ShowBanneratBottom();
    frame();
    EXPECT_TRUE(manager().bottomBanner()->isShown());
    manager().hideBanner2();
    frame();
    EXPECT_FALSE(manager().bottomBanner()->isShown());
}

TEST_F(AdsManagerTest, ShowBannerBeforeInitialisationMakesAHiddenFallbackBannerThenShowsIt) {
    // The false argument gives a scene in which the ads are not initialised, so showBanner has no
    // banner to show.
    sceneList[0] = adstest::adsScene("Ads", false);
    load(0);
    // The first call only makes the banner and leaves it hidden; the second call, below, shows it.
    manager().showBanner();
    ASSERT_TRUE(manager().topBanner());
    EXPECT_EQ(manager().topBanner()->adUnitId(), manager().fallbackBannerId);
    EXPECT_FALSE(manager().topBanner()->isVisible());
    runFor(1.2);
    EXPECT_FALSE(manager().topBanner()->isShown());
    manager().showBanner();
    frame();
    EXPECT_TRUE(manager().topBanner()->isShown());
}

// hideFirst withdraws the request before the ad arrives, and shownLater is whether the ad is
// expected on screen in the end.
struct PendingCase {
    const char* name;
    bool hideFirst;
    bool shownLater;
};
class PendingInterstitialTest : public AdsManagerTest, public ::testing::WithParamInterface<PendingCase> {};

// The first interstitial load fails, the show request is kept as pending while a new load runs,
// and the scene changes before that load ends.
TEST_P(PendingInterstitialTest, WithNoAdReadyTheInterstitialWaitsForItsReload) {
    // With no video from network B, ShowVideoOrInterstitial has to fall back to the interstitial.
    store.SetInt("ads.B.fill", 0);
    store.SetInt("ads.A.interstitial.fill", 0); // the first load fails
    sceneList[0] = adstest::adsScene();
    // This scene has no objects, so only a manager that survived from scene 0 can show the ad.
    sceneList[1] = nlohmann::json{{"objects", nlohmann::json::array()}};
    load(0);
    runFor(1.6);
    store.SetInt("ads.A.interstitial.fill", 1);
    // The reload takes 2 seconds: one frame after the request nothing can be shown, and the 2.1
    // seconds run later are enough.
    store.SetInt("ads.A.interstitial.delay", 2);
    manager().ShowVideoOrInterstitial();
    EXPECT_TRUE(manager().interstitialPending());
    if (GetParam().hideFirst) manager().HideInterstitial();
    frame();
    EXPECT_FALSE(overlay().fullScreenShown()) << "nothing to show yet";
    load(1); // a later screen
    runFor(2.1);
    EXPECT_EQ(overlay().fullScreenShown(), GetParam().shownLater);
    // Holds in both cases: the pending mark is cleared by the show as well as by hiding.
    EXPECT_FALSE(manager().interstitialPending());
}

INSTANTIATE_TEST_SUITE_P(Cases, PendingInterstitialTest,
                         ::testing::Values(PendingCase{"shown_on_the_next_screen", false, true},
                                           PendingCase{"hidden_before_the_load", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AVideoReadyOnNetworkBIsShownInsteadOfTheInterstitial) {
    sceneList[0] = adstest::adsScene();
    load(0);
    // Long enough for network B's video to become ready under the default settings.
    runFor(1.6);
    manager().ShowVideoOrInterstitial();
    frame();
    ASSERT_TRUE(overlay().fullScreenShown());
    EXPECT_EQ(overlay().fullScreen()->network, "B");
    EXPECT_FALSE(manager().interstitialPending());
}

TEST_F(AdsManagerTest, EachInterstitialCloseAsksForExactlyOneNewAd) {
    store.SetInt("ads.closeAfter", 1);
    sceneList[0] = adstest::adsScene();
    load(0);
    runFor(1.1);
    // The second round matters: handlers added again with each new ad would ask for two loads on
    // its close and log the closing more than once.
    for (int round = 0; round < 2; ++round) {
        manager().ShowInterstitail();
        // Outlasts the 1 second set as ads.closeAfter, so that the close below is accepted.
        runFor(1.1);
        const long loadsBefore = countOf("A", "interstitial", "load");
        ASSERT_TRUE(overlay().close());
        runFor(0.1);
        EXPECT_EQ(countOf("A", "interstitial", "load"), loadsBefore + 1);
        // Lets the reloaded ad finish loading before the next round shows it.
        runFor(1.1);
    }
    EXPECT_EQ(logCount("interstitial closed."), 2u);
}

TEST_F(AdsManagerTest, RepeatedRewardedRequestsKeepOneSetOfHandlersAndARewardIsStoredAndSaved) {
    store.SetInt("ads.rewardedLength", 2);
    sceneList[0] = adstest::adsScene();
    load(0);
    // These two requests follow the one made during initialisation. If each added its own
    // handlers, the close would be logged several times and ask for several loads.
    manager().RequestRewardedVideo("a-rewarded");
    manager().RequestRewardedVideo("a-rewarded-2");
    runFor(1.1);
    manager().ShowRewardedVideo();
    // The video lasts 2 seconds, so it has run to its end and earned the reward.
    runFor(2.2);
    EXPECT_EQ(store.GetString("GetReward"), "true");
    EXPECT_FALSE(store.dirty()) << "the reward is saved";
    const long loadsBefore = countOf("A", "rewarded", "load");
    ASSERT_TRUE(overlay().close());
    runFor(0.1);
    EXPECT_EQ(countOf("A", "rewarded", "load"), loadsBefore + 1);
    // The latest requested unit is kept and stays in use for the reload after the close.
    EXPECT_EQ(manager().rewardedUnit(), "a-rewarded-2");
    EXPECT_EQ(logCount("HandleRewardBasedVideoClosed event received"), 1u);
}

TEST_F(AdsManagerTest, ARewardedShowBeforeTheLoadAsksAgainAndSaysSo) {
    sceneList[0] = adstest::adsScene();
    load(0);
    // No time has passed since the scene load, so the rewarded ad requested during initialisation
    // is not ready yet.
    const long loadsBefore = countOf("A", "rewarded", "load");
    manager().ShowRewardedVideo();
    EXPECT_EQ(countOf("A", "rewarded", "load"), loadsBefore + 1);
    EXPECT_EQ(logCount("Reward based video ad is not ready yet."), 1u);
    EXPECT_FALSE(overlay().fullScreenShown());
}

TEST_F(AdsManagerTest, NetworkBRewardedVideoLogsItsResultAndGrantsNothing) {
    store.SetInt("ads.rewardedLength", 2);
    sceneList[0] = adstest::adsScene();
    load(0);
    // Called straight after the load this shows nothing; the same call after 1.6 seconds does.
    manager().ShowRewardedVideoAd();
    EXPECT_FALSE(overlay().fullScreenShown()) << "network B is not ready yet";
    runFor(1.6);
    manager().ShowRewardedVideoAd();
    runFor(2.2);
    EXPECT_EQ(logCount("Finished"), 1u);
    EXPECT_EQ(logCount("Watched full Video . Result was :: Finished"), 1u);
    // Unlike network A's rewarded video, which stores "GetReward", a finished video here leaves
    // the key unset.
    EXPECT_FALSE(store.HasKey("GetReward"));
}

// id is what the test passes in; kept and width are the settings expected afterwards.
struct NativeCase {
    const char* name;
    const char* id;
    const char* kept;
    int width;
};
class NativeSettingsTest : public AdsManagerTest, public ::testing::WithParamInterface<NativeCase> {};
TEST_P(NativeSettingsTest, OnlyANonEmptyIdentifierReplacesTheNativeSettings) {
    sceneList[0] = adstest::adsScene();
    load(0);
    EXPECT_EQ(manager().smallNative().id, "a-native-small");
    // With an empty id the width stays 280; with "n2" it becomes 111.
    manager().initSmallNativeAd(GetParam().id, 111, 22, host::ads::a::AdPosition::Bottom);
    EXPECT_EQ(manager().smallNative().id, GetParam().kept);
    EXPECT_EQ(manager().smallNative().width, GetParam().width);
    EXPECT_EQ(manager().mediumNative().id, "") << "an empty medium identifier was never kept";
}
INSTANTIATE_TEST_SUITE_P(Ids, NativeSettingsTest,
                         ::testing::Values(NativeCase{"empty_keeps", "", "a-native-small", 280},
                                           NativeCase{"set_replaces", "n2", "n2", 111}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AConfigurationWithoutAManagerWaitsForOneAndSaysWhy) {
    // Holds only the configuration component, so there is no manager for it to initialise.
    sceneList[0] = nlohmann::json::parse(R"({"objects": [{"name": "Ad config", "components": [
        {"type": "adInitialize", "BannerId": "a-banner"}]}]})");
    sceneList[1] = adstest::adsScene();
    load(0);
    EXPECT_TRUE(logged("no AdsManager in the loaded scenes", host::LogLevel::Warning));
    // The flag stays set while initialisation is still owed, and clears once scene 1 brings a
    // manager.
    EXPECT_TRUE(game::adInitialize::initializeOnce);
    load(1);
    EXPECT_FALSE(game::adInitialize::initializeOnce);
    // The wait did not lead to a double start: the banner is created once, in the second scene.
    EXPECT_EQ(countOf("A", "banner", "create"), 1);
}

} // namespace
