#pragma once
// Ad network E, offline: banner views of 50 or 90 pixels' height for a placement, registered
// with the scene object they belong to (a view ends with that object unless disposed before),
// shown at the top or bottom edge or at coordinates from the screen's top-left corner.
#include <memory>
#include <string>

#include "host/core/ref.h"
#include "host/kits/ads/ad_event.h"

namespace host {
class GameObject;
}
namespace host::ads {
class AdHub;
}

namespace host::ads::e {

enum class AdViewSize { Banner50, Banner90 };
enum class AdViewPosition { Top, Bottom };

class AdView : public std::enable_shared_from_this<AdView> {
public:
    static std::shared_ptr<AdView> Create(std::string placementId, AdViewSize size);
    ~AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    void Register(GameObject& owner);
    void LoadAd();
    void Show(AdViewPosition edge);
    // At (x, y) pixels from the top-left corner; the flag marks a standard banner (traced).
    void Show(float x, float y, bool standardBanner);
    void Dispose();

    const std::string& placementId() const { return placementId_; }
    AdViewSize size() const { return size_; }
    bool isLoaded() const { return loaded_; }
    bool isDisposed() const { return disposed_; }
    bool isShown() const;
    int slot() const { return slot_; }

    AdEvent<> AdViewDidLoad;
    AdEvent<std::string> AdViewDidFailWithError;
    AdEvent<> AdViewDidLogImpression;
    AdEvent<> AdViewDidClick;

private:
    AdView(std::string placementId, AdViewSize size);
    const char* format() const { return size_ == AdViewSize::Banner50 ? "banner" : "banner90"; }
    void logImpressionOnce();
    std::weak_ptr<AdHub> hub_;
    std::string placementId_;
    AdViewSize size_;
    Ref<GameObject> owner_;
    int slot_ = 0;
    bool loaded_ = false, disposed_ = false, loading_ = false, impression_ = false, shown_ = false;
};

} // namespace host::ads::e
