#pragma once
// The menus' headless World with the ad behaviours and the offline networks, a scene that holds
// the ad manager and its configuration, and the ad trace read back by network and format.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"
#include "tests/host/kits/ads/ad_trail.h"
#include "tests/menus/menu_test_support.h"

namespace adstest {

// A scene with an AdsManager (named `managerName`) and, when `configured`, an adInitialize.
inline nlohmann::json adsScene(const std::string& managerName = "Ads", bool configured = true) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", managerName}, {"components", {{{"type", "AdsManager"}}}}});
    if (configured)
        objects.push_back({{"name", "Ad config"},
                           {"components",
                            {{{"type", "adInitialize"},
                              {"BannerId", "a-banner"},
                              {"InterstitialId", "a-interstitial"},
                              {"videoAppId", "b-game"},
                              {"rewardedAdUnitId", "a-rewarded"},
                              {"smallNativeID", "a-native-small"}}}}});
    return {{"objects", objects}};
}

class AdsWorld : public menustest::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        game::registerAdsTypes(host::TypeRegistry::instance());
        host::TypeRegistry::instance().resetStatics();
        host::ads::AdsModule::of(world);
    }
    void load(int index) {
        world.requestScene({index, {}});
        frame();
    }
    host::ads::AdOverlay& overlay() { return host::ads::AdHub::of(world)->overlay(); }
    std::vector<std::string> actions(const std::string& network, const std::string& format) const {
        return adActions(network, format);
    }
    long countOf(const std::string& network, const std::string& format, const std::string& action) const {
        auto a = actions(network, format);
        return std::count(a.begin(), a.end(), action);
    }
    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : host::log::captured())
            if (l.text == text) ++n;
        return n;
    }
};

} // namespace adstest
