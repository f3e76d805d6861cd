/*
 * Ads are held as plain data, and update turns that data into canvas objects once a frame. The
 * slot setters only change a record and mark it dirty; the next update builds, lays out, shows or
 * hides the matching object. A full-screen ad passes from show through update, which counts its
 * time and builds it, to end, which reports the outcome. Objects that are no longer wanted wait in
 * a retired list until the next update destroys them. Both kinds of ad share one root canvas and
 * one running promo counter.
 */
#include "host/kits/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"

namespace host::ads {

namespace {

// Above every canvas a scene may hold.
constexpr int kOverlaySortingOrder = 30000;

// The backdrop is slightly transparent, with alpha 0.97; the other colours are opaque.
constexpr Color kBackdrop{0.07f, 0.09f, 0.07f, 0.97f};
constexpr Color kBannerFill{0.16f, 0.2f, 0.13f, 1};
constexpr Color kBannerEdge{0.85f, 0.66f, 0.2f, 1};
constexpr Color kBadge{0.95f, 0.74f, 0.16f, 1};
constexpr Color kAction{0.85f, 0.3f, 0.12f, 1};
constexpr Color kText{0.95f, 0.95f, 0.9f, 1};
constexpr Color kDark{0.08f, 0.08f, 0.06f, 1};
constexpr Color kTrack{0.3f, 0.3f, 0.27f, 1};

constexpr Promo kPromos[] = {
    {"Try the sniper campaign", "Four helicopter missions over the valley. Scope in and hold the line.",
     "PLAY NOW"},
    {"Fight on foot", "First-person missions behind enemy lines: patrols, gates and terminals.", "PLAY FREE"},
    {"Bring down the gunship", "Mission 4: stop the enemy helicopter before its paratroopers land.",
     "TRY IT"},
};

// Placement of one element within its parent. Anchors are fractions of the parent, and size is
// added to the span between them: with anchors 0 and 1 a width of -20 means 20 pixels narrower
// than the parent, while with equal anchors size is the full size.
struct Box {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

GameObject& element(World& world, GameObject& parent, const std::string& name, const Box& b) {
    GameObject& go = world.createObject(name);
    go.transform().SetParent(&parent.transform(), false);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = b.anchorMin;
    rt.anchorMax = b.anchorMax;
    rt.pivot = b.pivot;
    rt.anchoredPosition = b.position;
    rt.sizeDelta = b.size;
    return go;
}

// With size zero the element covers exactly the part of its parent between min and max, the whole
// parent by default.
Box stretch(Vector2 min = {0, 0}, Vector2 max = {1, 1}) { return {min, max, {0.5f, 0.5f}, {}, {0, 0}}; }

Image& fill(GameObject& go, Color c) {
    auto& image = go.AddComponent<Image>();
    image.color = c;
    return image;
}

Text& label(World& world, GameObject& parent, const std::string& name, const std::string& text, int size,
            Color colour, TextAnchor alignment, const Box& box, FontStyle style = FontStyle::Normal) {
    GameObject& go = element(world, parent, name, box);
    auto& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    t.alignment = alignment;
    t.fontStyle = style;
    return t;
}

// The "AD" badge every ad carries in its top-left corner.
void badge(World& world, GameObject& parent, float size) {
    GameObject& b =
        element(world, parent, "Ad badge", {{0, 1}, {0, 1}, {0, 1}, {4, -4}, {size * 1.6f, size}});
    // The width is 1.6 times the height, so a size of 20 gives a badge of 32 by 20 with 14-point
    // text.
    fill(b, kBadge);
    label(world, b, "Ad badge text", "AD", int(size * 0.7f), kDark, TextAnchor::MiddleCenter, stretch(),
          FontStyle::Bold);
}

// Gives the point as fractions of the screen with y upwards, so {0, 1} is the top-left corner.
// Custom starts from that corner too, and layout adds its offset.
void anchorsFor(SlotAnchor a, Vector2& anchor) {
    switch (a) {
    case SlotAnchor::Top:
        anchor = {0.5f, 1};
        break;
    case SlotAnchor::Bottom:
        anchor = {0.5f, 0};
        break;
    case SlotAnchor::TopLeft:
        anchor = {0, 1};
        break;
    case SlotAnchor::TopRight:
        anchor = {1, 1};
        break;
    case SlotAnchor::BottomLeft:
        anchor = {0, 0};
        break;
    case SlotAnchor::BottomRight:
        anchor = {1, 0};
        break;
    case SlotAnchor::Center:
        anchor = {0.5f, 0.5f};
        break;
    case SlotAnchor::Custom:
        anchor = {0, 1};
        break;
    }
}

} // namespace

const Promo& promo(int n) {
    constexpr int count = int(sizeof(kPromos) / sizeof(kPromos[0]));
    // Wraps in both directions. In C++ the remainder of a negative number is negative or zero, so
    // -1 % 3 is -1; adding 3 and taking the remainder again gives index 2.
    return kPromos[((n % count) + count) % count];
}

AdOverlay::AdOverlay(World& world) : world_(world) {}
AdOverlay::~AdOverlay() = default;

// Made on first use, and made again if the old canvas has been destroyed. Slots then drop their
// references and become dirty, so they are built and laid out afresh under the new root.
GameObject& AdOverlay::root() {
    if (GameObject* r = root_.get()) return *r;
    GameObject& r = world_.createObject("Ads overlay");
    auto& canvas = r.AddComponent<Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder;
    world_.dontDestroyOnLoad(r);
    root_ = &r;
    for (auto& s : slots_)
        s.object = {}, s.dirty = true;
    return r;
}

// ---------------------------------------------------------------- slots

AdOverlay::Slot* AdOverlay::slot(int id) {
    for (auto& s : slots_)
        if (s.id == id) return &s;
    return nullptr;
}
const AdOverlay::Slot* AdOverlay::slot(int id) const {
    for (const auto& s : slots_)
        if (s.id == id) return &s;
    return nullptr;
}

// A new slot is neither visible nor filled, so it draws nothing until both setVisible and
// setFilled have been called with true. Ids count up from 1 and are not handed out again, so the
// id of a removed slot does not come to mean another one.
int AdOverlay::addSlot(std::string network, std::string format, int width, int height) {
    Slot s;
    s.id = nextId_++;
    s.network = std::move(network);
    s.format = std::move(format);
    s.width = width;
    s.height = height;
    s.promo = nextPromo_++;
    slots_.push_back(std::move(s));
    return slots_.back().id;
}

void AdOverlay::removeSlot(int id) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id; });
    if (it == slots_.end()) return;
    // The object outlives its slot until the next update, which destroys it through this list.
    if (it->object) retired_.push_back(it->object);
    slots_.erase(it);
}

void AdOverlay::place(int id, SlotPlacement placement) {
    // An unknown id is ignored, here and in the other setters. The new position takes effect at
    // the next update.
    if (Slot* s = slot(id)) s->placement = placement, s->dirty = true;
}
void AdOverlay::setVisible(int id, bool visible) {
    if (Slot* s = slot(id)) s->visible = visible, s->dirty = true;
}
void AdOverlay::setFilled(int id, bool filled) {
    if (Slot* s = slot(id)) {
        // Going from unfilled to filled takes the next promo; filling a slot that is already
        // filled keeps the one it has.
        if (filled && !s->filled) s->promo = nextPromo_++;
        s->filled = filled, s->dirty = true;
        // The texts are set only in build, so the old object is dropped in either case and a shown
        // slot is built again with its current promo.
        if (s->object) retired_.push_back(s->object), s->object = {};
    }
}
void AdOverlay::setOnClick(int id, std::function<void()> onClick) {
    if (Slot* s = slot(id)) s->onClick = std::move(onClick);
}
bool AdOverlay::slotExists(int id) const { return slot(id) != nullptr; }
bool AdOverlay::slotShown(int id) const {
    const Slot* s = slot(id);
    return s && s->visible && s->filled;
}
std::optional<SlotPlacement> AdOverlay::placement(int id) const {
    if (const Slot* s = slot(id)) return s->placement;
    return std::nullopt;
}
Rect AdOverlay::slotRect(int id) const {
    const Slot* s = slot(id);
    // A slot without an object gives a default rectangle. That is the case before its first build,
    // and between setFilled and the next update.
    if (!s || !s->object) return {};
    return s->object->GetComponent<RectTransform>()->screenRect;
}

void AdOverlay::build(Slot& s) {
    GameObject& go = element(world_, root(), fmt::format("Ad network {} {}", s.network, s.format), {});
    fill(go, kBannerEdge);
    auto& button = go.AddComponent<Button>();
    button.pressedColor = {0.85f, 0.85f, 0.85f, 1};
    // The listener keeps the id and not the slot's address, because adding or removing slots can
    // move the elements of the vector.
    int id = s.id;
    button.onClick.AddListener([this, id] {
        if (Slot* hit = slot(id); hit && hit->onClick) hit->onClick();
    });
    GameObject& inner = element(world_, go, "Ad face", stretch());
    // Four pixels less in each direction leaves a border two pixels wide on every side, where the
    // edge colour of the outer image shows through.
    inner.GetComponent<RectTransform>()->sizeDelta = {-4, -4};
    // The inner images ignore presses so that these reach the outer image, which carries the
    // button.
    fill(inner, kBannerFill).raycastTarget = false;
    const Promo& p = promo(s.promo);
    const float h = float(s.height);
    if (s.height < 120) {
        // A strip: badge, headline over the line, and the action on the right.
        badge(world_, inner, std::min(18.0f, h * 0.36f));
        // The action takes 26 percent of the width, up to 96 pixels: a slot 320 wide gets 83.2.
        const float actionW = std::min(96.0f, s.width * 0.26f);
        // The text starts at 34, clear of the badge, and stops where the action begins. In a slot
        // 320 wide the face is 316, so the text runs from 34 to 226.8, and the action's left edge
        // is at 316 - 6 - 83.2 = 226.8. Changing 34, 40 or 6 alone makes them overlap or leaves a
        // gap.
        label(world_, inner, "Ad headline", p.headline, int(std::clamp(h * 0.34f, 12.0f, 30.0f)), kText,
              TextAnchor::MiddleLeft, {{0, 0.45f}, {1, 1}, {0, 0}, {34, 0}, {-actionW - 40, 0}},
              FontStyle::Bold);
        label(world_, inner, "Ad line", p.line, int(std::clamp(h * 0.2f, 9.0f, 18.0f)), kText,
              TextAnchor::UpperLeft, {{0, 0}, {1, 0.45f}, {0, 0}, {34, 0}, {-actionW - 40, 0}});
        GameObject& action = element(world_, inner, "Ad action",
                                     {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {actionW, h * 0.6f}});
        fill(action, kAction).raycastTarget = false;
        label(world_, action, "Ad action text", p.action, int(std::clamp(h * 0.24f, 10.0f, 20.0f)), kText,
              TextAnchor::MiddleCenter, stretch(), FontStyle::Bold);
    } else {
        // A rectangle: badge, headline, the line, and the action across the foot.
        badge(world_, inner, 20);
        label(world_, inner, "Ad headline", p.headline, 22, kBadge, TextAnchor::UpperCenter,
              {{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {-20, 60}}, FontStyle::Bold);
        // Starts 96 below the top, just under the headline, which ends at 94, and stops a quarter
        // of the way up. For a slot 250 high the face is 246, so the line ends at 61.5, above the
        // action, which reaches from 14 to 52.
        label(world_, inner, "Ad line", p.line, 15, kText, TextAnchor::UpperCenter,
              {{0, 0.25f}, {1, 1}, {0.5f, 1}, {0, -96}, {-28, -96}});
        GameObject& action = element(world_, inner, "Ad action",
                                     {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {s.width * 0.6f, 38}});
        fill(action, kAction).raycastTarget = false;
        label(world_, action, "Ad action text", p.action, 18, kText, TextAnchor::MiddleCenter, stretch(),
              FontStyle::Bold);
    }
    // Set last: the call to root above may clear this reference when it has to make a new canvas.
    s.object = &go;
}

void AdOverlay::layout(Slot& s) {
    auto rt = s.object->GetComponent<RectTransform>();
    Vector2 anchor;
    anchorsFor(s.placement.anchor, anchor);
    // Anchors and pivot are the same point, so the slot's own corner or edge lies on the screen's
    // matching one without an offset, whatever the slot's size.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = {float(s.width), float(s.height)};
    // Placement counts y downwards from the top while the canvas counts it upwards, hence the
    // sign: x 20 and y 50 become {20, -50}.
    rt->anchoredPosition =
        s.placement.anchor == SlotAnchor::Custom ? Vector2{s.placement.x, -s.placement.y} : Vector2{};
}

// ---------------------------------------------------------------- the full-screen ad

bool AdOverlay::show(FullScreenAd ad, double now) {
    if (full_) return false;
    Full f;
    f.ad = std::move(ad);
    // Times are measured from here on the caller's clock, so show and update must be given the
    // same one. The objects are built by the next update.
    f.shownAt = now;
    f.promo = nextPromo_++;
    full_ = std::move(f);
    return true;
}

// An interstitial opens up after its delay, a rewarded ad once its reward has been given. A video
// cannot be closed: it ends by running out or through skip.
bool AdOverlay::canClose() const {
    if (!full_) return false;
    switch (full_->ad.kind) {
    case FullScreenKind::Interstitial:
        return full_->elapsed >= full_->ad.closeAfter;
    case FullScreenKind::Rewarded:
        return full_->rewarded;
    case FullScreenKind::Video:
        return false;
    }
    return false;
}

bool AdOverlay::canSkip() const {
    return full_ && full_->ad.kind == FullScreenKind::Video && full_->ad.skippable &&
           full_->elapsed >= full_->ad.skipAfter;
}

bool AdOverlay::close() {
    if (!canClose()) return false;
    // True reports the ad as finished; skip passes false.
    end(true);
    return true;
}

bool AdOverlay::skip() {
    if (!canSkip()) return false;
    end(false);
    return true;
}

void AdOverlay::end(bool finished) {
    // The ad is moved out and full_ cleared before the callback, so onEnd can call show for the
    // next ad; show would refuse while this one still counted as up.
    Full f = std::move(*full_);
    full_.reset();
    if (f.object) retired_.push_back(f.object);
    if (f.ad.onEnd) f.ad.onEnd(finished);
}

std::string AdOverlay::status() const {
    if (!full_) return {};
    // Seconds until the player's next option: the close button, the skip button, the reward, or
    // the end of a video that cannot be skipped.
    const double left = [&] {
        switch (full_->ad.kind) {
        case FullScreenKind::Interstitial:
            return full_->ad.closeAfter - full_->elapsed;
        case FullScreenKind::Video:
            return full_->ad.skippable ? full_->ad.skipAfter - full_->elapsed
                                       : full_->ad.length - full_->elapsed;
        case FullScreenKind::Rewarded:
            return full_->ad.length - full_->elapsed;
        }
        return 0.0;
    }();
    // Rounded up so that the countdown reaches 0 only when the wait is over: 2.1 seconds left
    // reads as 3, and 0.2 as 1. The lower limit keeps a passed deadline at 0.
    const int seconds = int(std::ceil(std::max(0.0, left)));
    switch (full_->ad.kind) {
    case FullScreenKind::Interstitial:
        return seconds > 0 ? fmt::format("Close in {}", seconds) : "You can close this ad";
    case FullScreenKind::Video:
        if (!full_->ad.skippable) return fmt::format("Video ends in {} s", seconds);
        return seconds > 0 ? fmt::format("Skip in {}", seconds) : "You can skip this video";
    case FullScreenKind::Rewarded:
        return seconds > 0 ? fmt::format("Reward in {} s", seconds) : "Reward granted";
    }
    return {};
}

void AdOverlay::build(Full& f) {
    GameObject& go = element(
        world_, root(), fmt::format("Ad network {} {} full screen", f.ad.network, f.ad.format), stretch());
    fill(go, kBackdrop); // takes every press that is not on its buttons
    const Promo& p = promo(f.promo);
    const char* kind = f.ad.kind == FullScreenKind::Interstitial ? "ADVERTISEMENT"
                       : f.ad.kind == FullScreenKind::Video      ? "ADVERTISEMENT - VIDEO"
                                                                 : "ADVERTISEMENT - REWARDED VIDEO";
    GameObject& bar = element(world_, go, "Ad top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 44}});
    fill(bar, kBadge).raycastTarget = false;
    label(world_, bar, "Ad kind", kind, 22, kDark, TextAnchor::MiddleLeft,
          {{0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-32, 0}}, FontStyle::Bold);
    label(world_, bar, "Ad network", fmt::format("ad network {}", f.ad.network), 16, kDark,
          TextAnchor::MiddleRight, {{0, 0}, {1, 1}, {1, 0.5f}, {-200, 0}, {-232, 0}});

    GameObject& panel =
        element(world_, go, "Ad panel", {{0.15f, 0.24f}, {0.85f, 0.82f}, {0.5f, 0.5f}, {}, {0, 0}});
    fill(panel, kBannerEdge).raycastTarget = false;
    GameObject& face = element(world_, panel, "Ad face", stretch());
    face.GetComponent<RectTransform>()->sizeDelta = {-8, -8};
    fill(face, kBannerFill).raycastTarget = false;
    label(world_, face, "Ad headline", p.headline, 46, kBadge, TextAnchor::MiddleCenter,
          stretch({0.05f, 0.6f}, {0.95f, 0.92f}), FontStyle::Bold);
    label(world_, face, "Ad line", p.line, 24, kText, TextAnchor::UpperCenter,
          stretch({0.08f, 0.3f}, {0.92f, 0.58f}));
    GameObject& action =
        element(world_, face, "Ad action", {{0.5f, 0.06f}, {0.5f, 0.06f}, {0.5f, 0}, {}, {260, 56}});
    fill(action, kAction).raycastTarget = false;
    label(world_, action, "Ad action text", p.action, 26, kText, TextAnchor::MiddleCenter, stretch(),
          FontStyle::Bold);

    // status() reads full_ and not f, so this build must be given the ad held in full_, as update
    // does, with its elapsed time already set.
    f.status = &label(world_, go, "Ad status", status(), 22, kText, TextAnchor::MiddleCenter,
                      {{0.5f, 0.14f}, {0.5f, 0.14f}, {0.5f, 0.5f}, {}, {600, 34}})
                    .gameObject();
    if (f.ad.kind != FullScreenKind::Interstitial) {
        GameObject& track = element(world_, go, "Ad progress track",
                                    {{0.15f, 0.08f}, {0.85f, 0.08f}, {0.5f, 0.5f}, {}, {0, 10}});
        fill(track, kTrack).raycastTarget = false;
        // Both anchors start at the left edge, so the bar has no width; update moves the right
        // anchor to make it grow.
        GameObject& bar2 = element(world_, track, "Ad progress", stretch({0, 0}, {0, 1}));
        fill(bar2, kBadge).raycastTarget = false;
        f.progress = &bar2;
    }

    // The offset of 54 puts the button 10 pixels below the top bar, which is 44 high.
    GameObject& close =
        element(world_, go, "Ad close button", {{1, 1}, {1, 1}, {1, 1}, {-12, -54}, {150, 48}});
    fill(close, kText);
    close.AddComponent<Button>().onClick.AddListener([this] { this->close(); });
    label(world_, close, "Ad close text", "X  CLOSE", 22, kDark, TextAnchor::MiddleCenter, stretch(),
          FontStyle::Bold);
    // Hidden until canClose allows it; update sets this again each frame. A video has the button
    // as well, but it stays hidden.
    close.SetActive(false);
    f.closeButton = &close;

    // Without a skip button the reference stays empty, and update passes over it.
    if (f.ad.kind == FullScreenKind::Video && f.ad.skippable) {
        GameObject& skipButton =
            element(world_, go, "Ad skip button", {{1, 0}, {1, 0}, {1, 0}, {-16, 28}, {170, 52}});
        fill(skipButton, kText);
        skipButton.AddComponent<Button>().onClick.AddListener([this] { this->skip(); });
        label(world_, skipButton, "Ad skip text", "SKIP  >>", 22, kDark, TextAnchor::MiddleCenter, stretch(),
              FontStyle::Bold);
        skipButton.SetActive(false);
        f.skipButton = &skipButton;
    }
    f.object = &go;
}

// ---------------------------------------------------------------- every frame

void AdOverlay::update(double now) {
    now_ = now;
    // Destroyed here and not at the moment of removal, because an ad can be ended from the click
    // handler of one of its own buttons.
    for (auto& r : retired_)
        if (GameObject* go = r.get()) world_.destroy(*go);
    retired_.clear();

    if (full_) {
        Full& f = *full_;
        // Taken from the start time and not summed up, so a long frame is counted in full and no
        // rounding builds up.
        f.elapsed = now - f.shownAt;
        if (f.ad.kind == FullScreenKind::Rewarded && !f.rewarded && f.elapsed >= f.ad.length) {
            // Lets the reward be given just once per ad, and is what canClose waits for.
            f.rewarded = true;
            if (f.ad.onReward) f.ad.onReward();
        }
        if (f.ad.kind == FullScreenKind::Video && f.elapsed >= f.ad.length) {
            // If onEnd shows another ad at once, that ad is built in the next update, since this
            // branch skips the building below.
            end(true);
        } else if (full_) {
            if (!full_->object) build(*full_);
            Full& g = *full_;
            if (auto t = g.status ? g.status->GetComponent<Text>() : Ref<Text>{}) t->text = status();
            if (GameObject* c = g.closeButton.get()) c->SetActive(canClose());
            if (GameObject* s = g.skipButton.get()) s->SetActive(canSkip());
            if (GameObject* p = g.progress.get()) {
                // The share of the length played, from 0 to 1: 6 of 15 seconds gives 0.4, so the
                // bar fills 40 percent of the track. A length of zero counts as complete, which
                // avoids dividing by it.
                float t = g.ad.length > 0 ? float(std::clamp(g.elapsed / g.ad.length, 0.0, 1.0)) : 1.0f;
                p->GetComponent<RectTransform>()->anchorMax.x = t;
            }
        }
    }
    for (auto& s : slots_) {
        const bool shown = s.visible && s.filled;
        // Built only when first needed. A fresh object has no position yet, so the slot is marked
        // dirty to have layout run just below.
        if (shown && !s.object) build(s), s.dirty = true;
        if (GameObject* go = s.object.get()) {
            if (s.dirty) layout(s);
            // A slot that is merely hidden keeps its object, switched off, and can return without
            // a new build.
            go->SetActive(shown);
        }
        s.dirty = false;
    }
    // The full-screen ad covers the banners.
    if (full_ && full_->object) full_->object->transform().SetAsLastSibling();
}

} // namespace host::ads
