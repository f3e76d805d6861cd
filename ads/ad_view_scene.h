#pragma once
// Network E's banners on the first-person main menu: the standard banner the menu loads a
// second after it opens, and a taller view loaded on demand. Both are placed again when the
// screen turns between landscape and portrait.
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/screen.h"
#include "host/core/type_registry.h"
#include "host/kits/ads/network_e.h"

namespace game {

class AdViewScene : public host::Behaviour {
public:
    static constexpr const char* typeName = "AdViewScene";
    static void Reflect(host::TypeBuilder<AdViewScene>& t) {
        t.field("bannerPlacementId", &AdViewScene::bannerPlacementId);
        t.method("LoadBanner", &AdViewScene::LoadBanner);
        t.method("LoadBannerMedium", &AdViewScene::LoadBannerMedium);
        t.method("HideBanner", &AdViewScene::HideBanner);
        t.method("HideRect", &AdViewScene::HideRect);
        t.method("ChangePosition", &AdViewScene::ChangePosition);
        t.method("setAdViewPosition", &AdViewScene::setAdViewPosition);
        t.method("NextScene", &AdViewScene::NextScene);
    }
    static void ResetStatics() { Instance = {}; }

    enum Position { Custom = 0, Top = 1, Bottom = 2 };

    // The placement of the standard banner (scene data).
    std::string bannerPlacementId = "e-menu-banner";

    // The most recently loaded instance.
    static inline host::Ref<AdViewScene> Instance;

    void Awake() override;
    void OnScreenSizeChanged() override;

    void LoadBanner();
    void LoadBannerMedium(const std::string& id);
    void HideBanner();
    void HideRect();
    void ChangePosition();
    void setAdViewPosition(int position);
    void NextScene();

    const std::shared_ptr<host::ads::e::AdView>& banner() const { return Banner; }
    const std::shared_ptr<host::ads::e::AdView>& rect() const { return Rect; }
    int adViewPosition() const { return currentAdViewPosition; }

private:
    void load(std::shared_ptr<host::ads::e::AdView>& field, const std::string& id,
              host::ads::e::AdViewSize size, bool standard);

    std::shared_ptr<host::ads::e::AdView> Banner, Rect;
    int currentAdViewPosition = Custom;
    host::ScreenOrientation currentScreenOrientation = host::ScreenOrientation::Portrait;
};

} // namespace game
