#pragma once
// Where the offline networks draw their ads: a canvas above everything else, kept across scene
// loads. Banner-sized ads are slots placed at a screen edge, a corner or given coordinates;
// full-screen ads (interstitials, videos, rewarded videos) cover the screen with a countdown
// and a close or skip button. Every ad is a labelled advertisement for one of the game's own
// modes; a slot whose ad has not filled draws nothing at all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/math/rect.h"

namespace host {
class World;
class GameObject;
} // namespace host

namespace host::ads {

struct Promo {
    const char* headline;
    const char* line;
    const char* action;
};
// The game's own modes the ads speak for, taken in turn.
const Promo& promo(int n);

enum class SlotAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

struct SlotPlacement {
    SlotAnchor anchor = SlotAnchor::Top;
    float x = 0, y = 0; // Custom: pixels from the screen's top-left corner to the slot's
};

enum class FullScreenKind { Interstitial, Video, Rewarded };

struct FullScreenAd {
    std::string network, format;
    FullScreenKind kind = FullScreenKind::Interstitial;
    double closeAfter = 3; // interstitial: seconds before the close button
    double skipAfter = 5;  // video: seconds before the skip button (when skippable)
    double length = 15;    // video and rewarded: seconds of play
    bool skippable = true;
    std::function<void()> onReward;           // rewarded: the countdown ran out
    std::function<void(bool finished)> onEnd; // closed, skipped (false) or played out
};

class AdOverlay {
public:
    explicit AdOverlay(World& world);
    ~AdOverlay();

    // ---- slots
    int addSlot(std::string network, std::string format, int width, int height);
    void removeSlot(int id);
    void place(int id, SlotPlacement placement);
    void setVisible(int id, bool visible);
    void setFilled(int id, bool filled);
    void setOnClick(int id, std::function<void()> onClick);
    bool slotExists(int id) const;
    // Drawn now: visible and filled.
    bool slotShown(int id) const;
    std::optional<SlotPlacement> placement(int id) const;
    // The slot's rectangle in screen pixels (origin bottom-left) as last laid out.
    Rect slotRect(int id) const;
    size_t slotCount() const { return slots_.size(); }

    // ---- the full-screen ad (one at a time)
    // False (and nothing shown) while another full-screen ad is up.
    bool show(FullScreenAd ad, double now);
    bool fullScreenShown() const { return full_.has_value(); }
    const FullScreenAd* fullScreen() const { return full_ ? &full_->ad : nullptr; }
    // What the player can press now, and pressing it (the buttons call these too).
    bool canClose() const;
    bool canSkip() const;
    bool close();
    bool skip();
    // The status line under the ad ("Close in 3", "Reward in 7 s", "Skip in 2").
    std::string status() const;

    // Once a frame: countdowns, the end of a video, the canvas objects.
    void update(double now);

private:
    struct Slot {
        int id;
        std::string network, format;
        int width, height;
        SlotPlacement placement;
        bool visible = false, filled = false;
        int promo = 0;
        std::function<void()> onClick;
        Ref<GameObject> object;
        bool dirty = true;
    };
    struct Full {
        FullScreenAd ad;
        double shownAt = 0, elapsed = 0;
        int promo = 0;
        bool rewarded = false;
        Ref<GameObject> object, closeButton, skipButton, status, progress;
    };
    Slot* slot(int id);
    const Slot* slot(int id) const;
    GameObject& root();
    void build(Slot& s);
    void layout(Slot& s);
    void build(Full& f);
    void end(bool finished);

    World& world_;
    Ref<GameObject> root_;
    std::vector<Slot> slots_;
    std::vector<Ref<GameObject>> retired_;
    std::optional<Full> full_;
    int nextId_ = 1;
    int nextPromo_ = 0;
    double now_ = 0;
};

} // namespace host::ads
