#include "host/gui/gui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_module.h"

namespace host {
namespace {

constexpr float acrossWeight = 2.0f;   // a control off to the side counts as this much farther
constexpr float minStepPixels = 0.5f;  // a control must lie at least this far in the direction
constexpr float ringThickness = 0.05f; // of the control's smaller side
constexpr float ringMinPixels = 2.0f;  // but never thinner than this
constexpr float sameRectPixels = 1.0f; // a press finds its control where the last frame drew it

Vector2 centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

Vector2 direction(FocusRing::Move m) {
    switch (m) {
    case FocusRing::Move::Left:
        return {-1, 0};
    case FocusRing::Move::Right:
        return {1, 0};
    case FocusRing::Move::Up:
        return {0, -1}; // GUI pixels run downwards
    case FocusRing::Move::Down:
        return {0, 1};
    default:
        return {0, 0};
    }
}

bool sameRect(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) <= sameRectPixels && std::abs(a.y - b.y) <= sameRectPixels &&
           std::abs(a.width - b.width) <= sameRectPixels && std::abs(a.height - b.height) <= sameRectPixels;
}

FocusRing& ring() { return GuiModule::active().focus; }

} // namespace

// ---------------------------------------------------------------- the behaviours' face

void GUIFocus::Begin(std::string_view screen) { ring().open(screen); }
void GUIFocus::End() { ring().close(); }
void GUIFocus::DefaultNext() { ring().markDefault(); }
void GUIFocus::CancelNext() { ring().markCancel(); }
bool GUIFocus::visible() { return ring().visible(); }
std::optional<Rect> GUIFocus::focusedRect() { return ring().focusedRect(); }

GUIFocusExcluded::GUIFocusExcluded() { ring().exclude(1); }
GUIFocusExcluded::~GUIFocusExcluded() { ring().exclude(-1); }

// ---------------------------------------------------------------- the ring

// Three tries, nearest first by distance plus twice the offset to the side: a control within
// 45° of the direction, then any control that lies ahead, then (wrapping round) the farthest one
// the other way.
int FocusRing::neighbour(const std::vector<Rect>& ring, int from, Move move) {
    if (from < 0 || from >= int(ring.size()) || move == Move::None) return from;
    const Vector2 d = direction(move);
    const Vector2 c = centre(ring[size_t(from)]);
    constexpr float none = std::numeric_limits<float>::max();
    int best[3] = {-1, -1, -1};
    float bestScore[3] = {none, none, none};
    for (int i = 0; i < int(ring.size()); ++i) {
        if (i == from) continue;
        const Vector2 v = centre(ring[size_t(i)]) - c;
        const float along = v.x * d.x + v.y * d.y;
        const float across = std::abs(v.x * d.y - v.y * d.x);
        const float score = along + acrossWeight * across;
        int tier = -1;
        if (along > minStepPixels)
            tier = across <= along ? 0 : 1;
        else if (along < -minStepPixels)
            tier = 2;
        if (tier >= 0 && score < bestScore[tier]) bestScore[tier] = score, best[tier] = i;
    }
    for (int i : best)
        if (i >= 0) return i;
    return from;
}

void FocusRing::beginFrame(const Keys& keys) {
    if (keys.pointerPressed) visible_ = false;
    press_ = -1;
    if (ringLast_.empty()) return;
    focused_ = std::clamp(focused_, 0, int(ringLast_.size()) - 1);
    if (keys.move != Move::None) {
        if (visible_)
            focused_ = neighbour(ringLast_, focused_, keys.move);
        else
            visible_ = true; // the first key shows where the focus is
    }
    if (keys.submit) {
        if (visible_)
            press_ = focused_;
        else
            visible_ = true;
    }
    if (keys.cancel && cancelLast_ >= 0) press_ = cancelLast_;
    if (press_ >= 0) pressRect_ = ringLast_[size_t(press_)];
}

void FocusRing::beginPass(EventType) {
    depth_ = 0;
    excluded_ = 0;
    defaultMark_ = cancelMark_ = false;
    count_ = 0;
    defaultNow_ = cancelNow_ = -1;
    screensNow_.clear();
    ringNow_.clear();
}

void FocusRing::beginBehaviour() {
    depth_ = 0;
    excluded_ = 0;
    defaultMark_ = cancelMark_ = false;
}

void FocusRing::endPass(EventType type) {
    if (type == EventType::Layout) {
        press_ = -1; // a key press reaches its control once
        if (screensNow_ != screensLast_) {
            focused_ = std::max(0, defaultNow_);
            screensLast_ = screensNow_;
        }
        if (count_ > 0) focused_ = std::clamp(focused_, 0, count_ - 1);
    } else if (type == EventType::Repaint) {
        ringLast_ = ringNow_;
        cancelLast_ = cancelNow_;
    }
}

void FocusRing::open(std::string_view screen) {
    ++depth_;
    screensNow_.append(screen);
    screensNow_.push_back('\n');
}

void FocusRing::close() {
    if (depth_ > 0) --depth_;
}

int FocusRing::join(const Rect& screen, EventType pass) {
    if (depth_ <= 0 || excluded_ > 0) return -1;
    const int index = count_++;
    if (defaultMark_) defaultNow_ = index, defaultMark_ = false;
    if (cancelMark_) cancelNow_ = index, cancelMark_ = false;
    if (pass == EventType::Repaint) ringNow_.push_back(screen);
    return index;
}

bool FocusRing::pressed(int index, const Rect& screen, EventType pass) {
    if (pass != EventType::Layout || index < 0 || index != press_ || !sameRect(screen, pressRect_))
        return false;
    press_ = -1;
    return true;
}

std::optional<Rect> FocusRing::focusedRect() const {
    if (!visible_ || focused_ < 0 || focused_ >= int(ringLast_.size())) return std::nullopt;
    return ringLast_[size_t(focused_)];
}

void FocusRing::drawRing(GuiDrawList& out, const Rect& r, const Rect& clip) {
    const float t = std::max(ringMinPixels, std::round(ringThickness * std::min(r.width, r.height)));
    const Rect uv{0, 0, 1, 1};
    const Color c = GUIFocus::ringColor;
    out.addQuad({r.x - t, r.y - t, r.width + 2 * t, t}, uv, c, nullptr, clip);  // top
    out.addQuad({r.x - t, r.yMax(), r.width + 2 * t, t}, uv, c, nullptr, clip); // bottom
    out.addQuad({r.x - t, r.y, t, r.height}, uv, c, nullptr, clip);             // left
    out.addQuad({r.xMax(), r.y, t, r.height}, uv, c, nullptr, clip);            // right
}

} // namespace host
