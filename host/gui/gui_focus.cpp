#include "host/gui/gui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_module.h"
#include "host/render/texture.h"

namespace host {
namespace {

constexpr float acrossWeight = 2.0f;   // a control off to the side counts as this much farther
constexpr float minStepPixels = 0.5f;  // a control must lie at least this far in the direction
constexpr float ringCorner = 0.35f;    // corner radius, of the control's smaller side
constexpr float ringMargin = 0.035f;   // gap between control and ring, likewise
constexpr int ringTexels = 64;         // the ring's picture: a round ring, nine-sliced at its middle
constexpr float ringTexelWidth = 5.0f; // of the picture's 32-texel corner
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

namespace {

// A white round ring, anti-aliased: its quarters are the corners of the ring drawn round a
// control, and its middle rows and columns stretch along the control's sides.
const std::shared_ptr<Texture>& ringTexture() {
    static const std::shared_ptr<Texture> ring = [] {
        auto t = std::make_shared<Texture>(ringTexels, ringTexels, "gui focus ring");
        t->wrapMode = TextureWrap::Clamp;
        const float c = ringTexels / 2.0f, mid = c - 1 - ringTexelWidth / 2;
        for (int y = 0; y < ringTexels; ++y)
            for (int x = 0; x < ringTexels; ++x) {
                const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
                const float cover = std::clamp(0.5f - (std::abs(d - mid) - ringTexelWidth / 2), 0.0f, 1.0f);
                t->SetPixel(x, y, {1, 1, 1, cover});
            }
        t->Apply();
        return t;
    }();
    return ring;
}

} // namespace

void FocusRing::drawRing(GuiDrawList& out, const Rect& control, const Rect& clip) {
    const float side = std::min(control.width, control.height);
    const float m = ringMargin * side;
    const Rect r{control.x - m, control.y - m, control.width + 2 * m, control.height + 2 * m};
    const float b = std::min(ringCorner * side + m, 0.5f * std::min(r.width, r.height));
    const float xs[4] = {r.x, r.x + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - b, r.yMax()};
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1) continue; // the ring's hollow middle
            const Rect piece = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            if (piece.width <= 0 || piece.height <= 0) continue;
            const Rect texels = Rect::MinMaxRect(uv[i], 1 - uv[j + 1], uv[i + 1], 1 - uv[j]);
            out.addQuad(piece, texels, GUIFocus::ringColor, ringTexture(), clip);
        }
}

} // namespace host
