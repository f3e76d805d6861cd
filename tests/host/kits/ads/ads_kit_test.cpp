// The offline ad networks: loads that fill or fail after the configured delay, events that
// reach the host's loop (also from another thread), full-screen ads with their close, skip and
// reward countdowns, banners that draw a labelled ad or nothing, and the trace of every call.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"
#include "host/kits/ads/network_a.h"
#include "host/kits/ads/network_b.h"
#include "host/kits/ads/network_c.h"
#include "host/kits/ads/network_d.h"
#include "host/kits/ads/network_e.h"
#include "tests/host/kits/ads/ad_trail.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using namespace host::ads;

// Holds a world with the GUI and ad modules. Tests change the kit's settings through run.store,
// step with frame or runFor, and check callbacks, the texts on screen or the ad trace.
class AdsKitTest : public ::testing::Test {
protected:
    static constexpr double dt = 0.1;
    void SetUp() override {
        // The GUI types and the screen size are in place before the modules are made; the banner
        // test reads its edges against these 800 by 600 pixels.
        host::registerGuiTypes();
        host::Screen::setSize(800, 600);
        host::GuiModule::of(world);
        AdsModule::of(world);
    }
    void frame() { world.frame(dt); }
    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames. 0.3 / 0.1 comes out just below
        // 3 in floating point, and plain truncation would run two frames instead of three.
        for (int i = 0; i < int(seconds / dt + 0.5); ++i)
            frame();
    }
    AdHub& hub() { return *AdHub::of(world); }
    AdOverlay& overlay() { return hub().overlay(); }
    std::vector<std::string> actions(const std::string& network, const std::string& format) const {
        return adstest::adActions(network, format);
    }
    std::vector<std::string> textsShown() { return host::GuiModule::of(world).shown().texts; }
    // Compares whole texts, so "AD" is not found inside a longer label such as "ADVERTISEMENT".
    bool shows(const std::string& text) {
        auto t = textsShown();
        return std::find(t.begin(), t.end(), text) != t.end();
    }

    host::World world;
    testsupport::CapturedRun run;
};

// ---------------------------------------------------------------- loads

struct LoadCase {
    const char* name;
    const char* network;
    const char* format;
    const char* setKey; // nullptr: defaults
    // Ignored when setKey is null.
    int setValue;
    bool fills;
    // Seconds from the load to its outcome; it has to agree with the network's default or with the
    // delay the case sets.
    double delay;
};

class AdsLoadTest : public AdsKitTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Starts a load of the case's ad and returns how its outcome is seen: "loaded", "failed: X".
    std::vector<std::string> outcomes;
    // Holds the ad after startLoad returns, when its local pointer is gone. The void type lets one
    // member keep ads of unrelated classes and still destroy them correctly.
    std::shared_ptr<void> keep;
    // Each branch adds its handlers before it calls LoadAd, so no outcome can slip past. A network
    // and format without a branch starts nothing, and the test then fails on its count of
    // outcomes.
    void startLoad(const LoadCase& c) {
        auto loaded = [this] { outcomes.push_back("loaded"); };
        auto failed = [this](const std::string& m) { outcomes.push_back("failed: " + m); };
        const std::string net = c.network, format = c.format;
        if (net == "A" && format == "banner") {
            auto v = a::BannerView::Create("unit", a::AdSize::Banner(), a::AdPosition::Top);
            v->OnAdLoaded.add(loaded), v->OnAdFailedToLoad.add(failed), v->LoadAd({});
            keep = v;
        } else if (net == "A" && format == "interstitial") {
            auto v = a::InterstitialAd::Create("unit");
            v->OnAdLoaded.add(loaded), v->OnAdFailedToLoad.add(failed), v->LoadAd({});
            keep = v;
        } else if (net == "A" && format == "rewarded") {
            // The rewarded ad is fetched through Instance rather than created, so there is nothing
            // to keep, and the unit is named in LoadAd instead.
            auto v = a::RewardBasedVideoAd::Instance();
            v->OnAdLoaded.add(loaded), v->OnAdFailedToLoad.add(failed), v->LoadAd({}, "unit");
        } else if (net == "E") {
            auto v = e::AdView::Create("placement", e::AdViewSize::Banner50);
            v->AdViewDidLoad.add(loaded), v->AdViewDidFailWithError.add(failed), v->LoadAd();
            keep = v;
        }
    }
};

TEST_P(AdsLoadTest, CompletesAfterItsDelayAsConfigured) {
    const LoadCase& c = GetParam();
    // The setting is stored before the load starts, so that the request runs under it.
    if (c.setKey) run.store.SetInt(c.setKey, c.setValue);
    frame();
    startLoad(c);
    // The two waits bracket the delay: for 1.0 s the first asks for 0.85 s, with no outcome yet,
    // and both together for 1.15 s, by which time there must be exactly one.
    runFor(c.delay - 0.15);
    EXPECT_TRUE(outcomes.empty()) << "completed before its delay";
    runFor(0.3);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], c.fills ? "loaded" : "failed: No fill");
    auto trail = actions(c.network, c.format);
    // Only looks for the entries, since the trail may hold others, such as the one for creating
    // the ad.
    EXPECT_NE(std::find(trail.begin(), trail.end(), "load"), trail.end());
    EXPECT_NE(std::find(trail.begin(), trail.end(), c.fills ? "loaded" : "failed"), trail.end());
}

// Covers settings for a whole network, such as ads.A.fill, and for one of its formats, such as
// ads.A.interstitial.fill. The cases without a key pin the defaults: both networks fill, A after 1
// s and E after 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdsLoadTest,
    ::testing::Values(LoadCase{"a_banner_fills", "A", "banner", nullptr, 0, true, 1.0},
                      LoadCase{"a_banner_network_fails", "A", "banner", "ads.A.fill", 0, false, 1.0},
                      LoadCase{"a_interstitial_format_fails", "A", "interstitial", "ads.A.interstitial.fill",
                               0, false, 1.0},
                      LoadCase{"a_interstitial_slow", "A", "interstitial", "ads.A.delay", 4, true, 4.0},
                      LoadCase{"a_rewarded_format_delay", "A", "rewarded", "ads.A.rewarded.delay", 2, true,
                               2.0},
                      LoadCase{"e_banner_fills", "E", "banner", nullptr, 0, true, 0.5},
                      LoadCase{"e_banner_fails", "E", "banner", "ads.E.fill", 0, false, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The format's own key is looked at first, then the network's. Banner therefore fills with 1
// although the network says 0, interstitial has no key and takes the 0, and B has neither and
// fills by default.
TEST_F(AdsKitTest, AFormatFillOverridesTheNetworksAndOtherFormatsKeepIt) {
    run.store.SetInt("ads.A.fill", 0);
    run.store.SetInt("ads.A.banner.fill", 1);
    EXPECT_TRUE(hub().fills("A", "banner"));
    EXPECT_FALSE(hub().fills("A", "interstitial"));
    EXPECT_TRUE(hub().fills("B", "video"));
}

struct NumberCase {
    const char* name;
    const char* text; // stored as a string, as --set leaves anything that is not an integer
    double expected;
};
class AdsNumberTest : public AdsKitTest, public ::testing::WithParamInterface<NumberCase> {};
// The whole text must be a number, or the fallback of 3 is used: "2.5" gives 2.5, but "2s" gives 3
// and not 2.
TEST_P(AdsNumberTest, SettingsReadFromTextAsTheCommandLineStoresThem) {
    run.store.SetString("ads.closeAfter", GetParam().text);
    EXPECT_DOUBLE_EQ(AdHub::number("ads.closeAfter", 3), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Texts, AdsNumberTest,
                         ::testing::Values(NumberCase{"fraction", "2.5", 2.5}, NumberCase{"junk", "soon", 3},
                                           NumberCase{"trailing_junk", "2s", 3}, NumberCase{"empty", "", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first request would be done at 1.0 s and the second, made at 0.5 s, at 1.5 s. The checks at
// 1.2 s and 1.7 s therefore tell a replaced request from one that still completes.
TEST_F(AdsKitTest, ANewerRequestReplacesTheOneInFlight) {
    auto ad = a::InterstitialAd::Create("unit");
    int loaded = 0;
    ad->OnAdLoaded.add([&] { ++loaded; });
    ad->LoadAd({});
    runFor(0.5);
    ad->LoadAd({});
    runFor(0.7);
    EXPECT_EQ(loaded, 0) << "the first request no longer counts";
    runFor(0.5);
    EXPECT_EQ(loaded, 1);
}

// ---------------------------------------------------------------- the host's loop

TEST_F(AdsKitTest, EventsPostedFromAnotherThreadRunOnTheLoopAtTheNextFrame) {
    // Taken here, on the thread that runs the frames, so that each callback can compare the thread
    // it finds itself on.
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offLoop{0};
    // The callback copies i, because it runs after the loop variable is gone; what it takes by
    // reference lives until the end of the test.
    std::thread network([&] {
        for (int i = 0; i < 200; ++i)
            hub().post([&, i] {
                if (std::this_thread::get_id() != mainThread) ++offLoop;
                run.store.SetInt("ads.test.events", run.store.GetInt("ads.test.events") + 1);
                run.store.SetString("ads.test.last", std::to_string(i));
            });
    });
    // After the join all 200 posts are made, so one frame must deliver every one, and the store is
    // no longer read while the other thread may be at work.
    network.join();
    EXPECT_EQ(run.store.GetInt("ads.test.events"), 0) << "nothing runs off the loop";
    frame();
    EXPECT_EQ(offLoop.load(), 0);
    EXPECT_EQ(run.store.GetInt("ads.test.events"), 200);
    EXPECT_EQ(run.store.GetString("ads.test.last"), "199") << "in the order posted";
}

TEST_F(AdsKitTest, AdsRunOnRealTimeWhileGameTimeIsStopped) {
    // Game time stands still, but the frames still pass 1.1 s of real time, enough for the default
    // load delay of 1 s.
    world.time().timeScale = 0;
    auto ad = a::InterstitialAd::Create("unit");
    ad->LoadAd({});
    runFor(1.1);
    EXPECT_TRUE(ad->IsLoaded());
}

// ---------------------------------------------------------------- full-screen ads

TEST_F(AdsKitTest, InterstitialShowsOnceLoadedAndClosesOnlyAfterItsDelay) {
    run.store.SetInt("ads.closeAfter", 2);
    auto ad = a::InterstitialAd::Create("unit");
    std::vector<std::string> events;
    ad->OnAdOpening.add([&] { events.push_back("opening"); });
    ad->OnAdClosed.add([&] { events.push_back("closed"); });
    // Showing before the load opens nothing, yet leaves "show" and "not ready" in the trace
    // compared at the end.
    ad->Show();
    frame();
    EXPECT_FALSE(overlay().fullScreenShown()) << "not loaded yet";
    ad->LoadAd({});
    runFor(1.1);
    ad->Show();
    frame();
    ASSERT_TRUE(overlay().fullScreenShown());
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial is shown once";
    EXPECT_TRUE(shows("ADVERTISEMENT"));
    // Any of the three promos will do, so the test does not depend on which one is picked.
    EXPECT_TRUE(shows(promo(0).headline) || shows(promo(1).headline) || shows(promo(2).headline));
    EXPECT_TRUE(shows("Close in 2"));
    // During the countdown close() refuses and returns false, and the ad stays up.
    EXPECT_FALSE(overlay().close());
    runFor(2.0);
    EXPECT_TRUE(shows("X  CLOSE"));
    // Closes through the button a player would press, which also proves that the button is found
    // under this name and wired to the overlay.
    auto closeButton = host::GameObject::Find("Ad close button");
    ASSERT_TRUE(closeButton);
    closeButton->GetComponent<host::Button>()->Press();
    frame();
    EXPECT_FALSE(overlay().fullScreenShown());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    // The full trail in order: the refused show comes before the load, and the refused close()
    // leaves no entry.
    EXPECT_EQ(actions("A", "interstitial"),
              (std::vector<std::string>{"create", "show", "not ready", "load", "loaded", "show", "opening",
                                        "closed"}));
}

// With a length of 3, one second of watching leaves "Reward in 2 s", and at 3.1 s the countdown is
// over. The reward comes at that point, without waiting for the close.
TEST_F(AdsKitTest, RewardedVideoRewardsAtTheEndOfItsCountdownAndOnlyThenCloses) {
    run.store.SetInt("ads.rewardedLength", 3);
    auto video = a::RewardBasedVideoAd::Instance();
    std::vector<std::string> events;
    video->OnAdRewarded.add([&](const a::Reward& r) { events.push_back("rewarded " + r.type); });
    video->OnAdClosed.add([&] { events.push_back("closed"); });
    video->LoadAd({}, "unit");
    runFor(1.1);
    video->Show();
    runFor(1.0);
    EXPECT_TRUE(shows("Reward in 2 s"));
    EXPECT_FALSE(overlay().close());
    runFor(2.1);
    EXPECT_EQ(events, std::vector<std::string>{"rewarded coins"});
    EXPECT_TRUE(overlay().close());
    frame();
    // Closing adds only "closed"; the reward is not given a second time.
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded coins", "closed"}));
}

struct VideoCase {
    const char* name;
    const char* placement;
    double watch; // seconds before the player acts
    bool pressSkip;
    b::ShowResult expected;
};
class NetworkBVideoTest : public AdsKitTest, public ::testing::WithParamInterface<VideoCase> {};

// With these settings a plain video can be skipped after 2 s and ends after 6, and a rewarded one
// ends after 4. Pressing skip at 2.1 s gives Skipped, while the same press on the rewarded video
// has no say and it reports Finished.
TEST_P(NetworkBVideoTest, ReportsHowTheVideoEnded) {
    const VideoCase& c = GetParam();
    run.store.SetInt("ads.skipAfter", 2);
    run.store.SetInt("ads.videoLength", 6);
    run.store.SetInt("ads.rewardedLength", 4);
    b::Advertisement::Initialize("game");
    runFor(1.6);
    ASSERT_TRUE(b::Advertisement::IsReady(c.placement));
    std::vector<b::ShowResult> results;
    b::Advertisement::Show(c.placement, {[&](b::ShowResult r) { results.push_back(r); }});
    // No frame has run since Show, so the placement gives up its ad at once and not when the video
    // ends.
    EXPECT_FALSE(b::Advertisement::IsReady(c.placement));
    runFor(c.watch);
    if (c.pressSkip) overlay().skip();
    // Leaves a little time for the video to end and its result to arrive before the results are
    // counted.
    runFor(0.2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    EXPECT_FALSE(overlay().fullScreenShown());
    // No load is asked for here: the network fills the placement again by itself after a show.
    runFor(1.6);
    EXPECT_TRUE(b::Advertisement::IsReady(c.placement)) << "loads again after a show";
}

INSTANTIATE_TEST_SUITE_P(Placements, NetworkBVideoTest,
                         ::testing::Values(VideoCase{"skipped", "video", 2.1, true, b::ShowResult::Skipped},
                                           VideoCase{"played_out", "video", 6.0, false,
                                                     b::ShowResult::Finished},
                                           VideoCase{"rewarded_cannot_be_skipped", "rewardedVideo", 4.0, true,
                                                     b::ShowResult::Finished}),
                         [](const auto& info) { return std::string(info.param.name); });

// Initialize is left out on purpose. The callback must still come, with Failed, so that a game
// waiting for a result is not left hanging.
TEST_F(AdsKitTest, NetworkBShowWithoutAnAdReportsFailure) {
    std::vector<b::ShowResult> results;
    b::Advertisement::Show("video", {[&](b::ShowResult r) { results.push_back(r); }});
    EXPECT_FALSE(b::Advertisement::IsReady()) << "not initialised";
    frame();
    EXPECT_EQ(results, std::vector<b::ShowResult>{b::ShowResult::Failed});
    EXPECT_FALSE(overlay().fullScreenShown());
}

TEST_F(AdsKitTest, OneFullScreenAdAtATime) {
    d::NetworkD::Init("key");
    auto ad = a::InterstitialAd::Create("unit");
    ad->LoadAd({});
    runFor(1.1);
    // D asks first and takes the screen. The show of A that follows is refused without using up
    // its loaded ad.
    d::NetworkD::Show();
    ad->Show();
    frame();
    EXPECT_EQ(overlay().fullScreen()->network, "D");
    EXPECT_TRUE(ad->IsLoaded()) << "the refused interstitial stays ready";
}

TEST_F(AdsKitTest, NetworkCSendsItsEventsAsTextToItsListener) {
    std::vector<std::string> messages;
    // The listener is set before Init and the load, so it receives the messages from the first one
    // on.
    c::NetworkC::SetEventListener([&](const std::string& m) { messages.push_back(m); });
    c::NetworkC::Init("key");
    run.store.SetInt("ads.rewardedLength", 1);
    c::NetworkC::LoadRewardedVideo();
    runFor(1.1);
    c::NetworkC::ShowRewardedVideo();
    runFor(1.2);
    // The countdown of 1 s is over after 1.2 s, so this close is accepted and leads to the last
    // message, HIDDENREWARDED.
    overlay().close();
    frame();
    // One string carries an event and its details, with "|" between the parts, so a listener has
    // to split it.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"LOADEDREWARDED", "REWARDAPPROVEDINFO|10|coins", "HIDDENREWARDED"}));
}

// ---------------------------------------------------------------- banners

TEST_F(AdsKitTest, ABannerDrawsALabelledAdOnlyOnceFilledAndWhileVisible) {
    // The medium rectangle has a format of its own, mrec. Only that one is kept from filling, and
    // the plain banner keeps the default.
    run.store.SetInt("ads.A.mrec.fill", 0);
    auto top = a::BannerView::Create("top", a::AdSize::Banner(), a::AdPosition::TopRight);
    auto empty = a::BannerView::Create("rect", a::AdSize::MediumRectangle(), a::AdPosition::BottomLeft);
    top->LoadAd({});
    empty->LoadAd({});
    frame();
    EXPECT_FALSE(top->isShown());
    EXPECT_FALSE(shows("AD")) << "nothing before the ad has filled";
    runFor(1.1);
    EXPECT_TRUE(top->isShown());
    EXPECT_FALSE(empty->isShown()) << "an unfilled view draws nothing, not an empty box";
    auto texts = textsShown();
    // Both views asked for an ad, but a single label is on screen, so the unfilled one adds none.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "AD"), 1);
    // y grows upwards, so a top right banner ends at x 800 and y 600; being 320 wide it starts at
    // x 480.
    host::Rect r = overlay().slotRect(top->slot());
    EXPECT_FLOAT_EQ(r.xMax(), 800);
    EXPECT_FLOAT_EQ(r.yMax(), 600);
    EXPECT_FLOAT_EQ(r.width, 320);
    top->Hide();
    // The label is given two frames to leave the texts on screen.
    frame();
    frame();
    EXPECT_FALSE(shows("AD"));
    top->Destroy();
    frame();
    // Destroy removes the banner's object from the scene as well, where Hide only stops it from
    // being drawn.
    EXPECT_FALSE(host::GameObject::Find("Ad network A banner"));
}

// Register ties a view to an object, so destroying the owner disposes the view without a call to
// Dispose.
TEST_F(AdsKitTest, ANetworkEViewEndsWithItsObjectAndADisposedViewNeverLoads) {
    auto& owner = host::GameObject::Create("Menu");
    auto view = e::AdView::Create("p", e::AdViewSize::Banner50);
    view->Register(owner);
    auto early = e::AdView::Create("q", e::AdViewSize::Banner90);
    int earlyLoads = 0;
    early->AdViewDidLoad.add([&] { ++earlyLoads; });
    view->LoadAd();
    early->LoadAd();
    // Disposed while its load is under way: the 0.6 s below exceed E's delay of 0.5 s, and still
    // the handler must not run.
    early->Dispose();
    runFor(0.6);
    view->Show(e::AdViewPosition::Bottom);
    frame();
    EXPECT_TRUE(view->isShown());
    EXPECT_EQ(earlyLoads, 0);
    // Two frames are allowed for the owner to go and for the view to follow it.
    host::Destroy(&owner);
    frame();
    frame();
    EXPECT_TRUE(view->isDisposed());
    EXPECT_FALSE(shows("AD"));
}

TEST_F(AdsKitTest, ANetworkEViewLogsOneImpressionAndItsClicks) {
    auto& owner = host::GameObject::Create("Menu");
    auto view = e::AdView::Create("p", e::AdViewSize::Banner50);
    view->Register(owner);
    int impressions = 0, clicks = 0;
    view->AdViewDidLogImpression.add([&] { ++impressions; });
    view->AdViewDidClick.add([&] { ++clicks; });
    // Show may come before the load. The view is then placed a second time once it has filled, and
    // both calls together must count as one impression.
    view->Show(10, 20, true);
    view->LoadAd();
    runFor(0.6);
    view->Show(e::AdViewPosition::Top);
    frame();
    host::Rect r = overlay().slotRect(view->slot());
    // The later Show wins: the view has left its first place for the top edge.
    EXPECT_FLOAT_EQ(r.yMax(), 600);
    auto slot = host::GameObject::Find("Ad network E banner");
    ASSERT_TRUE(slot);
    // The banner's slot is itself a button, and pressing it stands for the player's click on the
    // ad.
    slot->GetComponent<host::Button>()->Press();
    frame();
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
