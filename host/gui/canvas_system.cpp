/*
 * Flattens the object trees under the enabled outermost canvases into one list of nodes, then
 * serves both drawing and pointer input from it. layout() rebuilds the list with parents before
 * children; draw() walks it forwards, so children paint over parents, and hit() walks it backwards
 * to meet the topmost element first. Nodes and the image-to-button map hold raw pointers, so they
 * describe the scene as of the last layout(). The pressed button or slider is kept in a Ref across
 * layouts, which lets later moves and the release reach the control that took the press.
 */
#include "host/gui/canvas_system.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/font.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_geometry.h"
#include "host/gui/gui_shown.h"
#include "host/gui/gui_style.h"
#include "host/gui/panel_texture.h"

namespace host {
namespace {
// Flips y for the GUI, which measures from the top: on a 600 high screen, a 100 high rectangle at
// y = 0 moves to y = 500.
Rect toGui(const Rect& r) { return {r.x, float(Screen::height()) - r.yMax(), r.width, r.height}; }

template <class T>
T* enabledOn(const GameObject& go) {
    // The first match in component order wins. Only the component's own flag is tested, so whether
    // the object is active is left to the callers.
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get()))
            if (t->enabled() && !t->isBeingDestroyed()) return t;
    return nullptr;
}

// The look of a slider that has no fill or handle of its own.
struct SliderLook {
    std::shared_ptr<Texture> track, fill, knob;
    SliderLook() {
        PanelRecipe r;
        r.radius = 6, r.edgeWidth = 1, r.size = 20;
        r.fillTop = {0.03f, 0.04f, 0.05f, 0.8f}, r.fillBottom = {0.1f, 0.12f, 0.14f, 0.8f};
        track = makePanelTexture(r, "slider track");
        r.fillTop = {1.0f, 0.72f, 0.22f, 0.95f}, r.fillBottom = {0.86f, 0.42f, 0.06f, 0.95f};
        r.edge = {1, 0.9f, 0.7f, 0.6f};
        fill = makePanelTexture(r, "slider fill");
        PanelRecipe k;
        k.size = 32, k.radius = 16, k.edgeWidth = 2;
        k.fillTop = {0.95f, 0.96f, 0.98f, 1}, k.fillBottom = {0.7f, 0.74f, 0.78f, 1},
        k.edge = {0.1f, 0.1f, 0.1f, 0.6f};
        knob = makePanelTexture(k, "slider knob");
    }
};
const SliderLook& sliderLook() {
    // Built on the first call and shared from then on, so the textures are made once and only if a
    // slider needs them.
    static const SliderLook look;
    return look;
}
} // namespace

void CanvasSystem::add(Canvas& c) {
    // A canvas adds itself whenever it is enabled, so a repeat must be ignored or its whole tree
    // would be laid out and drawn twice.
    for (const auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void CanvasSystem::reset() {
    // Drops the press and the laid out nodes but keeps the registered canvases, so the next
    // layout() can fill the list again.
    pressedButton_.reset();
    pressedSlider_.reset();
    nodes_.clear();
    graphicOwner_.clear();
}

void CanvasSystem::layout() {
    nodes_.clear();
    graphicOwner_.clear();
    // Must come before the loop below, which dereferences each Ref without testing it.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another is part of the outer one.
        Transform* p = c->transform().parent();
        // The search starts at the parent so that the canvas does not find itself.
        if (p && p->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Stability matters: canvases with equal sortingOrder keep the order in which they were added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        float s = c->scale();
        // Children are laid out in canvas units, so the screen is divided by the scale: 1600
        // pixels at scale 2 are 800 units.
        Rect units{0, 0, float(Screen::width()) / s, float(Screen::height()) / s};
        nodes_.push_back({&c->gameObject(), {0, 0, float(Screen::width()), float(Screen::height())}, s});
        for (Transform* child : c->transform().children())
            visit(child->gameObject(), units, s);
    }
}

void CanvasSystem::visit(GameObject& go, const Rect& parentUnits, float scale) {
    // Returning here skips the whole subtree. Testing activeSelf is enough because the walk gets
    // here only through active ancestors.
    if (!go.activeSelf() || go.isBeingDestroyed()) return;
    Ref<RectTransform> rt = go.GetComponent<RectTransform>();
    Rect units = rt ? rt->layout(parentUnits) : parentUnits;
    Rect screen{units.x * scale, units.y * scale, units.width * scale, units.height * scale};
    if (rt) rt->screenRect = screen;
    // Added before the children are visited, which is what places them above this object in
    // drawing and hit testing.
    nodes_.push_back({&go, screen, scale});

    if (auto* b = enabledOn<Button>(go)) {
        Image* g = b->targetGraphic ? b->targetGraphic.get() : enabledOn<Image>(go);
        // Lets tintFor() get from an image to its button, which may sit on another object. If two
        // buttons share an image, the one visited later owns it.
        if (g) graphicOwner_[g] = b;
    }
    // The slider moves its fill and handle before they are placed.
    if (auto* s = enabledOn<Slider>(go)) {
        float t = s->normalizedValue();
        bool vertical =
            s->direction == SliderDirection::BottomToTop || s->direction == SliderDirection::TopToBottom;
        bool reversed =
            s->direction == SliderDirection::RightToLeft || s->direction == SliderDirection::TopToBottom;
        int axis = vertical ? 1 : 0;
        // At t = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill
        // spans 0.75 to 1 and the handle sits at 0.75. Only the slider's axis is touched, so the
        // other anchors keep their settings.
        if (RectTransform* f = s->fillRect.get()) {
            f->anchorMin[axis] = reversed ? 1 - t : 0;
            f->anchorMax[axis] = reversed ? 1 : t;
        }
        if (RectTransform* h = s->handleRect.get())
            h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1 - t : t;
    }
    for (Transform* child : go.transform().children())
        visit(child->gameObject(), units, scale);
}

Behaviour* CanvasSystem::selectableFor(const GameObject& go) const {
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        // Interactability is not checked, so a disabled-looking button still ends the search and
        // the press does not fall through to a control above it. On one object a button wins over
        // a slider.
        if (auto* b = enabledOn<Button>(t->gameObject())) return b;
        if (auto* s = enabledOn<Slider>(t->gameObject())) return s;
        // Tested after the controls, so one on the canvas object itself is still found.
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

const CanvasSystem::Node* CanvasSystem::hit(const Vector2& p) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->rect.Contains(p)) continue;
        const GameObject& go = *it->object;
        Image* img = enabledOn<Image>(go);
        Text* txt = enabledOn<Text>(go);
        bool target = (img && img->raycastTarget) || (txt && txt->raycastTarget);
        // A slider without images of its own is hit on its drawn track.
        if (!target && enabledOn<Slider>(go) && !img) target = true;
        if (target) return &*it;
    }
    return nullptr;
}

void CanvasSystem::dragSlider(Slider& s, const Vector2& p) {
    Ref<RectTransform> rt = s.GetComponent<RectTransform>();
    if (!rt) return;
    // Uses the rectangle from the last layout(), in the same bottom-left pixels as the pointer.
    const Rect& r = rt->screenRect;
    float t = 0;
    switch (s.direction) {
    case SliderDirection::LeftToRight:
        t = r.width > 0 ? (p.x - r.x) / r.width : 0;
        break;
    case SliderDirection::RightToLeft:
        // With r.x = 100 and a width of 200, a pointer at 150 gives 1 - 0.25 = 0.75. Points beyond
        // the ends leave 0 to 1 here and are clamped in setNormalizedValue().
        t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0;
        break;
    case SliderDirection::BottomToTop:
        t = r.height > 0 ? (p.y - r.y) / r.height : 0;
        break;
    case SliderDirection::TopToBottom:
        t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
        break;
    }
    s.setNormalizedValue(t);
}

bool CanvasSystem::pointer(PointerPhase phase, const Vector2& p, bool isTouch) {
    pointer_ = p;
    // A lifted finger no longer hovers over anything, whereas a mouse stays where it was released
    // and keeps its highlight.
    pointerPresent_ = !(isTouch && phase == PointerPhase::Up);
    switch (phase) {
    case PointerPhase::Down: {
        const Node* n = hit(p);
        if (!n) return false;
        // The press counts as taken even when no control is found, so a plain image with
        // raycastTarget set shields what lies behind it.
        Behaviour* sel = selectableFor(*n->object);
        if (auto* b = dynamic_cast<Button*>(sel); b && b->IsInteractable()) pressedButton_ = Ref<Button>(b);
        if (auto* s = dynamic_cast<Slider*>(sel); s && s->IsInteractable()) {
            pressedSlider_ = Ref<Slider>(s);
            dragSlider(*s, p);
        }
        return true;
    }
    case PointerPhase::Move:
        // The slider keeps the drag wherever the pointer goes, with no new hit test. If it stops
        // being interactable midway, its value holds but the moves are still consumed.
        if (Slider* s = pressedSlider_.get()) {
            if (s->IsInteractable()) dragSlider(*s, p);
            return true;
        }
        return bool(pressedButton_);
    case PointerPhase::Up: {
        bool had = pressedButton_ || pressedSlider_;
        // The press is cleared before onClick runs, so handlers already see it as finished.
        Button* b = pressedButton_.get();
        pressedButton_.reset();
        pressedSlider_.reset();
        if (b) {
            const Node* n = hit(p);
            // A click needs the release to land on an element that resolves to the same button, so
            // sliding off before letting go cancels it.
            if (n && selectableFor(*n->object) == b && b->IsInteractable()) b->onClick.Invoke();
        }
        return had || hit(p) != nullptr;
    }
    }
    return false;
}

Color CanvasSystem::tintFor(const Image& image) const {
    auto it = graphicOwner_.find(&image);
    // White leaves the image's own colour unchanged when multiplied in.
    if (it == graphicOwner_.end()) return Color::white();
    const Button* b = it->second;
    if (!b->IsInteractable()) return b->disabledColor;
    Ref<RectTransform> rt = b->GetComponent<RectTransform>();
    bool over = pointerPresent_ && rt && rt->screenRect.Contains(pointer_);
    // A held button shows its pressed colour only while the pointer is over it; dragged off, it
    // falls back to the highlight.
    if (pressedButton_.get() == b) return over ? b->pressedColor : b->highlightedColor;
    return over ? b->highlightedColor : b->normalColor;
}

void CanvasSystem::draw(GuiDrawList& out, GuiShown& shown) {
    for (const Node& n : nodes_) {
        const GameObject& go = *n.object;
        // Checked again because an object may have been switched off since the layout.
        if (!go.activeInHierarchy()) continue;
        Rect g = toGui(n.rect);
        if (Image* img = enabledOn<Image>(go)) {
            Color c = img->color * tintFor(*img);
            Rect r = g;
            if (img->sprite && img->preserveAspect)
                r = fitRect(g, float(img->sprite->width()), float(img->sprite->height()));
            if (c.a > 0 && r.width > 0 && r.height > 0) {
                const Vector4& b = img->border;
                // The border is stored as left, bottom, right, top, while the offset is passed as
                // left, right, top, bottom, hence the reordering.
                if (img->sprite && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0))
                    drawSlicedTexture(out, r, img->sprite, RectOffset(int(b.x), int(b.z), int(b.w), int(b.y)),
                                      c, {});
                else
                    out.addQuad(r, {0, 0, 1, 1}, c, img->sprite);
            }
            if (img->sprite) GuiShown::add(shown.textures, GuiShown::nameOf(img->sprite.get()));
        }
        if (Slider* s = enabledOn<Slider>(go); s && !s->fillRect && !s->handleRect && !enabledOn<Image>(go)) {
            const SliderLook& look = sliderLook();
            float t = s->normalizedValue();
            Color tint = s->IsInteractable() ? Color::white() : Color(1, 1, 1, 0.5f);
            // The track takes 40% of the height, centred: a height of 20 gives 8 with 6 above and
            // below. The minimum of 4 keeps it visible on very low sliders.
            float th = std::max(4.0f, g.height * 0.4f);
            Rect track{g.x, g.y + (g.height - th) * 0.5f, g.width, th};
            drawSlicedTexture(out, track, look.track, {7, 7, 7, 7}, tint, {});
            drawSlicedTexture(out, {track.x, track.y, track.width * t, track.height}, look.fill, {7, 7, 7, 7},
                              tint, {});
            float d = g.height;
            // The knob is a square as tall as the slider, centred on the value, so at either end
            // half of it reaches past the track.
            out.addQuad({g.x + g.width * t - d * 0.5f, g.y, d, d}, {0, 0, 1, 1}, tint, look.knob);
        }
        if (Text* txt = enabledOn<Text>(go); txt && !txt->text.empty()) {
            GuiShown::add(shown.texts, txt->text);
            TextDraw how;
            how.rect = g;
            how.anchor = txt->alignment;
            how.wrap = txt->wordWrap;
            how.color = txt->color;
            // Glyphs are requested at their final pixel size instead of being stretched: size 14
            // at scale 1.5 asks for 21. The floor of 1 covers tiny scales that would round to 0.
            int px = std::max(1, int(std::lround(float(txt->fontSize) * n.scale)));
            drawText(out, Fonts::atlas(txt->fontStyle, px), txt->text, how);
        }
    }
}

} // namespace host
